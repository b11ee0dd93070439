// A bounded soak: thousands of whole matches of every rule set at every
// difficulty in one process, checking that the heap stays flat. Meant for the
// sanitizer build (docs/reliability.md has the command); it runs in any build.
// DARTS_SOAK_MATCHES sets the matches per case (default 2000).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DARTS_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DARTS_SOAK_ASAN 1
#endif

#ifdef DARTS_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include "common/game_log.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/match_simulator.h"
#include "darts/core/game_configuration_loader.h"

namespace {

using namespace Ovrant::Darts::GameLogic;

// Bytes the program holds on the heap now (not what the allocator keeps).
double HeapInUse()
{
#ifdef DARTS_SOAK_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<double>(mallinfo2().uordblks);
#endif
}

int64_t SoakMatches()
{
    const char* text = std::getenv("DARTS_SOAK_MATCHES");
    const long matches = text ? std::strtol(text, nullptr, 10) : 0;
    return matches > 0 ? matches : 2000;
}

// Every match after the warm-up is a retry in the same scene, as the result
// window's retry does; the heap is compared after the first tenth and at the end.
void BM_Soak(benchmark::State& state)
{
    Ovrant::Common::GameLog::logMessage = false;
    Ovrant::Darts::Content::RegisterBattleScene();
    static const auto configuration = std::make_shared<Core::GameConfiguration>(Core::LoadGameConfiguration());
    Battle::SimulationSettings settings;
    settings.mode = static_cast<Core::EGameMode>(state.range(0));
    settings.difficulty = static_cast<Core::EDifficulty>(state.range(1));
    settings.seed = 11;
    settings.configuration = configuration;
    Battle::MatchSimulator simulator(settings);

    const int64_t warmUp = state.max_iterations / 10 + 1;
    double heapAfterWarmUp = 0.0;
    int64_t played = 0;
    for (auto _ : state) {
        if (!simulator.PlayMatch()) {
            state.SkipWithError("the battle could not be set up");
            break;
        }
        if (++played == warmUp)
            heapAfterWarmUp = HeapInUse();
    }
    // Read before the counters below, which allocate.
    const double heapGrowth = HeapInUse() - heapAfterWarmUp;
    const Battle::SimulationReport& report = simulator.report();
    state.counters["matches"] = report.matches;
    state.counters["unfinished"] = report.unfinished;
    state.counters["darts/match"] = static_cast<double>(report.darts) / report.matches;
    state.counters["heapAfterWarmUpKiB"] = heapAfterWarmUp / 1024.0;
    state.counters["heapGrowthKiB"] = heapGrowth / 1024.0;
    state.counters["matches/s"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}

void EveryModeAndDifficulty(benchmark::internal::Benchmark* benchmark)
{
    for (const Core::EGameMode mode : {Core::EGameMode::Battle_301, Core::EGameMode::Battle_501,
                                       Core::EGameMode::CountUp, Core::EGameMode::Criket,
                                       Core::EGameMode::AroundTheClock}) {
        for (const Core::EDifficulty difficulty :
             {Core::EDifficulty::Easy, Core::EDifficulty::Normal, Core::EDifficulty::Hard})
            benchmark->Args({static_cast<int64_t>(mode), static_cast<int64_t>(difficulty)});
    }
}

}  // namespace

BENCHMARK(BM_Soak)
    ->Apply(EveryModeAndDifficulty)
    ->ArgNames({"mode", "difficulty"})
    ->Iterations(SoakMatches())
    ->Unit(benchmark::kMillisecond);
