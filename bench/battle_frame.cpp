// One frame of a running battle at the phone's frame rate, for every game
// mode: headless (the game's own cost: gestures, flights, rules, cinematics,
// tweens, animators and UI), and for a 501 game also rendered at 1080 x 1920
// in a real window (Xvfb and Mesa's llvmpipe when there is no screen;
// LP_NUM_THREADS=2 with taskset -c 0,1 gives the two-core figure). A
// scripted player throws whenever the battle lets it, and a finished match
// is retried, so the frames hold the whole mix of a game. Besides the mean,
// each reports its slowest frame and its heap allocations per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/alloc_counter.h"
#include "common/game_log.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/battle/scripted_player.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/scene_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Ovrant::Darts::GameLogic;

constexpr int kWarmUpFrames = 3000;

std::shared_ptr<Core::GameConfiguration> ShippedConfiguration()
{
    static const auto configuration = std::make_shared<Core::GameConfiguration>(Core::LoadGameConfiguration());
    return configuration;
}

std::unique_ptr<Battle::BattleHarness> StartedBattle(Core::EGameMode mode)
{
    Ovrant::Common::GameLog::logMessage = false;
    Ovrant::Darts::Content::RegisterBattleScene();
    Battle::BattleHarness::Options options;
    options.mode = mode;
    options.difficulty = Core::EDifficulty::Normal;
    options.configuration = ShippedConfiguration();
    auto harness = std::make_unique<Battle::BattleHarness>(options);
    if (!harness->LoadBattle() || !harness->StepUntilStarted(600))
        return nullptr;
    return harness;
}

// Plays frames of the battle: the scripted player's move, then one frame
// (with `afterFrame` run after it, for presenting a rendered one).
class BattleDriver {
public:
    explicit BattleDriver(Battle::BattleHarness& harness)
        : m_harness(harness), m_player(harness.backend().input(), PlayerOptions())
    {
    }

    template <class AfterFrame>
    void Frame(AfterFrame afterFrame)
    {
        Battle::BattleBase& battle = *m_harness.battle();
        if (battle.isBattleOver)
            battle.RetryBattle();
        m_player.Tick(battle, m_harness.backend().frameTime());
        m_harness.backend().Step();
        afterFrame();
    }
    void Frame()
    {
        Frame([] {});
    }

private:
    static Battle::ScriptedPlayer::Options PlayerOptions()
    {
        Battle::ScriptedPlayer::Options options;
        options.spreadMillimetres = 12.0f;
        return options;
    }

    Battle::BattleHarness& m_harness;
    Battle::ScriptedPlayer m_player;
};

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

// A 501 battle drawn in a 1080 x 1920 window; the argument is the
// multisample count (4 is the game's default, 0 the cheapest).
void BM_RenderedBattleFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run to time the rendered frame");
        return;
    }
    std::unique_ptr<Battle::BattleHarness> harness = StartedBattle(Core::EGameMode::Battle_501);
    if (!harness) {
        state.SkipWithError("the battle did not start");
        return;
    }
    engine::sdl::SdlPlatform platform;
    engine::sdl::WindowOptions window;
    window.width = 1080;
    window.height = 1920;
    window.vsync = false;
    window.resizable = false;
    window.msaaSamples = static_cast<int>(state.range(0));
    if (!platform.OpenWindow(window)) {
        state.SkipWithError("no GLES 3 window on this display");
        return;
    }
    engine::Runtime& runtime = harness->runtime();
    platform.Attach(runtime);
    // The scripted player's touches, committed after the window's own input
    // (which has none) so that the battle sees them.
    engine::HeadlessBackend& backend = harness->backend();
    const int scriptedInput =
        runtime.AddSystem(engine::FrameStage::Input, [&backend](engine::Runtime&) { engine::Input::Commit(backend.input().state()); });

    BattleDriver driver(*harness);
    const auto present = [&platform] {
        platform.Present();
        platform.WaitForGpu();
    };
    for (int i = 0; i < 120; ++i)
        driver.Frame(present);
    TimeFrames(state, [&] { driver.Frame(present); });
    state.counters["drawCalls"] = platform.sceneRenderer().stats().drawCalls;
    state.counters["triangles"] = platform.sceneRenderer().stats().triangles;
    runtime.RemoveSystem(scriptedInput);
    platform.Detach();
}
BENCHMARK(BM_RenderedBattleFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
