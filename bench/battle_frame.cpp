// One frame of a running battle at the phone's frame rate, for every game
// mode, headless: the game's own cost (gestures, flights, rules, cinematics,
// tweens, animators and UI). A scripted player throws whenever the battle
// lets it, and a finished match is retried, so the frames hold the whole mix
// of a game. Besides the mean, each reports its slowest frame and its heap
// allocations per frame. The rendered battle frame is in bench_render.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/alloc_counter.h"
#include "bench/battle_driver.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Ovrant::Darts::GameLogic;

constexpr int kWarmUpFrames = 3000;

using bench::BattleDriver;
using bench::StartedBattle;

// Runs the timed frames, reporting the slowest and the allocations.
template <class OneFrame>
void TimeFrames(benchmark::State& state, OneFrame oneFrame)
{
    double slowestMicroseconds = 0.0;
    bench::AllocationCounter allocations;
    allocations.Begin();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        oneFrame();
        slowestMicroseconds =
            std::max(slowestMicroseconds, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    allocations.Report(state, "allocs/frame");
    state.counters["slowest_us"] = slowestMicroseconds;
}

void BM_HeadlessBattleFrame(benchmark::State& state)
{
    const auto mode = static_cast<Core::EGameMode>(state.range(0));
    std::unique_ptr<Battle::BattleHarness> harness = StartedBattle(mode);
    if (!harness) {
        state.SkipWithError("the battle did not start");
        return;
    }
    BattleDriver driver(*harness);
    for (int i = 0; i < kWarmUpFrames; ++i)
        driver.Frame();
    TimeFrames(state, [&driver] { driver.Frame(); });
}
BENCHMARK(BM_HeadlessBattleFrame)
    ->Arg(static_cast<int>(Core::EGameMode::Practice))
    ->Arg(static_cast<int>(Core::EGameMode::Battle_301))
    ->Arg(static_cast<int>(Core::EGameMode::Battle_501))
    ->Arg(static_cast<int>(Core::EGameMode::CountUp))
    ->Arg(static_cast<int>(Core::EGameMode::Criket))
    ->Arg(static_cast<int>(Core::EGameMode::AroundTheClock))
    ->ArgName("mode")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
