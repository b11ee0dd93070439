// The game's start, headless: from a fresh runtime to the first stepped
// frame of the boot scene (what the player sees first), of the main scene
// (loaded once the logos are over) and of a battle (built while the loading
// window shows). Each iteration builds everything anew in a new runtime.
//
// With a display (xvfb-run), also the whole `darts` executable from launch
// to its first presented frame at 1080 x 1920: it is run with
// "--screenshot FILE --frames 1", so it exits right after that frame; the
// cost of writing the PNG is timed on its own (BM_WriteScreenshotPng) and
// is not part of the first frame.
//
// Art caches (the painted board face, the shared meshes) live for the whole
// process, so the first load of a scene costs more than the ones after it:
// that first, cold load is reported as cold_ms, the warm ones as the time.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/render/image_file.h"

extern char** environ;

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

// The game's executable beside this program's folder in the build tree.
std::filesystem::path DartsExecutable()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path().parent_path() / "app" / "darts";
}

// Runs the executable to its first presented frame; false when it failed.
bool RunToFirstFrame(const std::string& executable, const std::string& dataDir, const std::string& screenshot)
{
    std::vector<std::string> args = {executable, "--data-dir", dataDir, "--window", "1080x1920",
                                     "--screenshot", screenshot, "--frames", "1"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, executable.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_DartsProcessFirstFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run to time the executable's first frame");
        return;
    }
    const std::filesystem::path executable = DartsExecutable();
    if (executable.empty() || !std::filesystem::exists(executable)) {
        state.SkipWithError("the darts executable is not built");
        return;
    }
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "darts-bench-startup";
    std::filesystem::create_directories(scratch);
    const std::string screenshot = (scratch / "first-frame.png").string();
    for (auto _ : state) {
        // A fresh data directory each time: the first start of a new player.
        std::filesystem::remove_all(scratch / "data");
        std::filesystem::create_directories(scratch / "data");
        const Clock::time_point start = Clock::now();
        const bool ran = RunToFirstFrame(executable.string(), (scratch / "data").string(), screenshot);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!ran) {
            state.SkipWithError("darts failed");
            break;
        }
    }
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_DartsProcessFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The screenshot the executable writes after its frame: part of the time
// above, not of the first frame.
void BM_WriteScreenshotPng(benchmark::State& state)
{
    std::vector<uint8_t> pixels(1080 * 1920 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>((i * 7) ^ (i >> 11));
    const std::string path = (std::filesystem::temp_directory_path() / "darts-bench-shot.png").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::WritePng(path, 1080, 1920, pixels));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace
