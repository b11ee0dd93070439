// The game's start, headless: from a fresh runtime to the first stepped
// frame of the boot scene (what the player sees first), of the main scene
// (loaded once the logos are over) and of a battle (built while the loading
// window shows). Each iteration builds everything anew in a new runtime.
//
// Art caches (the painted board face, the shared meshes) live for the whole
// process, so the first load of a scene costs more than the ones after it:
// that first, cold load is reported as cold_ms, the warm ones as the time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "common/game_log.h"
#include "content/scenes/boot_scene.h"
#include "content/scenes/main_scene.h"
#include "darts/battle/battle_harness.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/prefs/preference_store.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Ovrant::Darts;

std::shared_ptr<GameLogic::Core::GameConfiguration> ShippedConfiguration()
{
    static const auto configuration =
        std::make_shared<GameLogic::Core::GameConfiguration>(GameLogic::Core::LoadGameConfiguration());
    return configuration;
}

void PrepareGame()
{
    static const bool prepared = [] {
        Ovrant::Common::GameLog::logMessage = false;
        engine::PreferenceStore::Shared().DeleteAll();
        Content::SetMainSceneConfiguration(ShippedConfiguration());
        Content::RegisterGameScenes();
        return true;
    }();
    benchmark::DoNotOptimize(prepared);
}

double Milliseconds(Clock::duration elapsed) { return std::chrono::duration<double, std::milli>(elapsed).count(); }

// Times `firstFrame` (which builds a runtime and steps its first frame) on
// the manual clock; the teardown of what it built is left out.
template <class FirstFrame>
void TimeFirstFrames(benchmark::State& state, bool& coldDone, double& coldMs, FirstFrame firstFrame)
{
    bench::AllocationCounter allocations;
    allocations.Begin();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto built = firstFrame();
        const double elapsed = Milliseconds(Clock::now() - start);
        state.SetIterationTime(elapsed / 1000.0);
        if (!coldDone) {
            coldDone = true;
            coldMs = elapsed;
        }
        benchmark::DoNotOptimize(built);
    }
    allocations.Report(state, "allocs/start");
    state.counters["cold_ms"] = coldMs;
}

// A scene loaded by path into a new headless runtime, then one frame.
std::unique_ptr<engine::HeadlessBackend> FirstFrameOfScene(const char* scenePath)
{
    auto backend = std::make_unique<engine::HeadlessBackend>();
    backend->runtime().scenes().LoadSceneNow(scenePath);
    backend->Step();
    return backend;
}

void BM_BootSceneFirstFrame(benchmark::State& state)
{
    PrepareGame();
    static bool coldDone = false;
    static double coldMs = 0.0;
    TimeFirstFrames(state, coldDone, coldMs, [] { return FirstFrameOfScene(Content::kBootScenePath); });
}
BENCHMARK(BM_BootSceneFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MainSceneFirstFrame(benchmark::State& state)
{
    PrepareGame();
    static bool coldDone = false;
    static double coldMs = 0.0;
    TimeFirstFrames(state, coldDone, coldMs, [] { return FirstFrameOfScene(Content::kMainScenePath); });
}
BENCHMARK(BM_MainSceneFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The battle scene as the game frame opens it for a 501 game, then one frame.
void BM_BattleSceneFirstFrame(benchmark::State& state)
{
    PrepareGame();
    static bool coldDone = false;
    static double coldMs = 0.0;
    bool loaded = true;
    TimeFirstFrames(state, coldDone, coldMs, [&loaded] {
        GameLogic::Battle::BattleHarness::Options options;
        options.mode = GameLogic::Core::EGameMode::Battle_501;
        options.difficulty = GameLogic::Core::EDifficulty::Normal;
        options.configuration = ShippedConfiguration();
        auto harness = std::make_unique<GameLogic::Battle::BattleHarness>(options);
        loaded = loaded && harness->LoadBattle();
        harness->backend().Step();
        return harness;
    });
    if (!loaded)
        state.SkipWithError("the battle scene did not load");
}
BENCHMARK(BM_BattleSceneFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
