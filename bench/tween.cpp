// Stepping a thousand running tweens by one frame: the per-frame cost of the
// tween stage, which must not allocate.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/tween/tween_manager.h"

namespace {

// The timed part of each benchmark: one 60 Hz step of every running tween per
// iteration, with the allocations it made per step and the tweens it stepped.
void TimeSteps(benchmark::State& state, engine::TweenManager& manager, std::vector<float>& values, int count) {
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_StepThousandTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::TweenManager manager;
  manager.Reserve(count);
  std::vector<float> values(count, 0.0f);
  for (int i = 0; i < count; ++i) {
    float* value = &values[i];
    manager.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f + 0.001f * i)
        .SetEase(static_cast<engine::Ease>(1 + i % (engine::kEaseCount - 1)))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  TimeSteps(state, manager, values, count);
}
BENCHMARK(BM_StepThousandTweens)->Arg(1000);

void BM_StepThousandSequenceParts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::TweenManager manager;
  manager.Reserve(count + count / 10);
  std::vector<float> values(count, 0.0f);
  for (int s = 0; s < count / 10; ++s) {
    engine::Sequence sequence = manager.NewSequence();
    for (int i = 0; i < 10; ++i) {
      float* value = &values[s * 10 + i];
      sequence.Insert(0.1f * i, manager.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f));
    }
    sequence.SetLoops(-1);
  }
  TimeSteps(state, manager, values, count);
}
BENCHMARK(BM_StepThousandSequenceParts)->Arg(1000);

}  // namespace
