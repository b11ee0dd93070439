// Heap allocation counting for the benchmark programs.
//
// Including this header replaces the global operator new and delete of the
// program with counting ones, so it must be included by exactly one source
// file of each benchmark program (every bench/<name>.cpp is its own
// program). The array and nothrow forms fall back on these by default and
// are counted too.

#pragma once

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

inline std::atomic<long long> g_allocations{0};

inline long long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

// Counts the allocations made between Begin() and Report(); Report() stores
// them as a per-iteration counter (the answer on a hot path should be 0).
class AllocationCounter {
public:
    void Begin() { m_start = AllocationCount(); }
    long long Since() const { return AllocationCount() - m_start; }

    void Report(benchmark::State& state, const std::string& name = "allocs/iter") const
    {
        state.counters[name] = benchmark::Counter(static_cast<double>(Since()), benchmark::Counter::kAvgIterations);
    }

    // Allocations per item of some other count (per dart, per match, ...).
    void ReportPer(benchmark::State& state, const std::string& name, double items) const
    {
        state.counters[name] = items > 0.0 ? static_cast<double>(Since()) / items : 0.0;
    }

private:
    long long m_start = 0;
};

}  // namespace bench

// GCC sees malloc behind operator new once both are inlined into a caller
// and takes the matching free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

#pragma GCC diagnostic pop
