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
#include "common/signal/signal_mgr.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/generate_battle_control.h"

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

void EveryMode(benchmark::internal::Benchmark* benchmark)
{
    for (const Core::EGameMode mode : {Core::EGameMode::Practice, Core::EGameMode::Battle_301,
                                       Core::EGameMode::Battle_501, Core::EGameMode::CountUp, Core::EGameMode::Criket,
                                       Core::EGameMode::AroundTheClock})
        benchmark->Arg(static_cast<int>(mode));
    benchmark->ArgName("mode");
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
    ->Apply(EveryMode)
    ->Unit(benchmark::kMicrosecond);

// The allocations of a dart's landing alone: from the landing signal (a
// listener subscribed before the battle's) to the hit sound at its end, so
// the scoring, the rules, the HUD, the highlight and the score popup, in
// every mode, with the players' darts and the computer's.
class LandingCounter {
public:
    void OnLanding(Core::ShootResult)
    {
        m_start = bench::AllocationCount();
        m_inLanding = true;
    }
    void OnHitSound()
    {
        if (!m_inLanding)
            return;
        m_allocations += bench::AllocationCount() - m_start;
        ++m_landings;
        m_inLanding = false;
    }
    long long landings() const { return m_landings; }
    long long allocations() const { return m_allocations; }

private:
    long long m_start = 0;
    long long m_allocations = 0;
    long long m_landings = 0;
    bool m_inLanding = false;
};

void BM_DartLanding(benchmark::State& state)
{
    const auto mode = static_cast<Core::EGameMode>(state.range(0));
    std::unique_ptr<Battle::BattleHarness> harness = bench::NewBattle(mode);
    LandingCounter counter;
    const Ovrant::Common::Signal::funsig<Core::ShootResult> listener(&counter, &LandingCounter::OnLanding);
    auto& signals = Ovrant::Common::Signal::SignalMgr::instance();
    signals.Subscribe(Ovrant::Common::Signal::GAME_EVT::ON_DART_SHOOT_TARGET, listener);
    if (!harness->LoadBattle() || !harness->StepUntilStarted(600)) {
        signals.Unsubscribe(Ovrant::Common::Signal::GAME_EVT::ON_DART_SHOOT_TARGET, listener);
        state.SkipWithError("the battle did not start");
        return;
    }
    Battle::DartTarget* board = harness->setup()->dartTarget.get();
    board->playSoundEffect = [&counter](std::string_view, float) { counter.OnHitSound(); };
    BattleDriver driver(*harness);
    // Past the first matches, in which pools (tweens, highlight images,
    // routine frames) grow to what a game needs and then stay.
    for (int i = 0; i < 4 * kWarmUpFrames; ++i)
        driver.Frame();
    const long long landingsBefore = counter.landings(), allocationsBefore = counter.allocations();
    for (auto _ : state) {
        const long long landings = counter.landings();
        for (int i = 0; i < 20000 && counter.landings() == landings; ++i)
            driver.Frame();
    }
    const double landings = static_cast<double>(counter.landings() - landingsBefore);
    state.counters["allocs/landing"] =
        landings > 0 ? static_cast<double>(counter.allocations() - allocationsBefore) / landings : 0.0;
    state.counters["landings"] = landings;
    signals.Unsubscribe(Ovrant::Common::Signal::GAME_EVT::ON_DART_SHOOT_TARGET, listener);
}
BENCHMARK(BM_DartLanding)
    ->Apply(EveryMode)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
