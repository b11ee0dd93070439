// The game's start, headless: from a fresh runtime to the first stepped
// frame of the boot scene (what the player sees first), of the main scene
// (loaded once the logos are over) and of a battle (built while the loading
// window shows). Each iteration builds everything anew in a new runtime.
//
// With a display (xvfb-run), also the whole `darts` executable from launch
// to its first presented frame at 1080 x 1920, as the game itself reports
// that moment (--first-frame-report), with a warm and with no shader cache;
// and, apart, its run to the exit with a one-frame screenshot.
//
// Art caches (the painted board face, the shared meshes) live for the whole
// process, so the first load of a scene costs more than the ones after it:
// that first, cold load is reported as cold_ms, the warm ones as the time.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/median.h"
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
#include "engine/render/picture_device.h"
#include "engine/render/scene_renderer.h"
#include "tests/support/spawned_program.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Ovrant::Darts;
using test_support::EnvironmentWith;
using test_support::FinishChild;
using test_support::MonotonicNanoseconds;
using test_support::SpawnWithLog;

// How long a run of the executable may take before it is killed.
constexpr std::chrono::seconds kRunLimit{10};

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

// The boot scene's first frame drawn in memory at 1080 x 1920, as the
// window shows it before any shader is compiled: the studio logo's texts.
// Each iteration draws into a new picture device, so the font atlas's mip
// levels, were they made, would be made anew each time.
void BM_BootScenePictureInMemory(benchmark::State& state)
{
    PrepareGame();
    const auto backend = FirstFrameOfScene(Content::kBootScenePath);
    engine::SceneRenderer renderer;
    bool complete = true;
    size_t pixels = 0;
    for (auto _ : state) {
        engine::PictureDevice picture(true);
        renderer.Render(picture, 1080, 1920);
        complete = complete && picture.complete();
        pixels = picture.pixels().size() / 4;
        benchmark::DoNotOptimize(picture.pixels().data());
    }
    if (!complete)
        state.SkipWithError("the boot scene's first frame was not drawn in memory");
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_BootScenePictureInMemory)->Unit(benchmark::kMillisecond);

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

// A new scratch folder for runs of the executable; empty (the benchmark
// skipped with the reason) where it cannot be run.
std::filesystem::path ScratchForDartsRuns(benchmark::State& state, const std::filesystem::path& executable,
                                          const std::string& name)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run to time the executable");
        return {};
    }
    if (executable.empty() || !std::filesystem::exists(executable)) {
        state.SkipWithError("the darts executable is not built");
        return {};
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("darts-bench-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    return scratch;
}

struct FirstFrameRun {
    double milliseconds = -1.0;  // below 0: failed
    std::string failure;
};

// Launches the game as a player starts it (the boot scene, vsync, sound) on
// a new profile, with a pipe as its first-frame report: the time is from
// the clock read just before the launch to the moment the game says its
// first frame was on screen. Then asks the game to quit; its exit is not
// timed.
FirstFrameRun TimeToFirstFrame(const std::filesystem::path& executable, const std::filesystem::path& scratch,
                               const std::vector<std::pair<std::string, std::string>>& environment)
{
    FirstFrameRun run;
    const std::filesystem::path data = scratch / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string log = (scratch / "game.log").string();
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        run.failure = "no pipe";
        return run;
    }
    const int64_t launched = MonotonicNanoseconds();
    const pid_t child = SpawnWithLog({executable.string(), "--data-dir", data.string(), "--window", "1080x1920",
                                      "--first-frame-report", "3"},
                                     EnvironmentWith(environment), log, report[1]);
    close(report[1]);
    if (child == 0) {
        close(report[0]);
        run.failure = "darts could not be started";
        return run;
    }
    std::string line;
    pollfd wait{report[0], POLLIN, 0};
    char chunk[128];
    while (line.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0) {
        const ssize_t got = read(report[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        line.append(chunk, static_cast<size_t>(got));
    }
    close(report[0]);
    kill(child, SIGTERM);  // the game quits as from the window's close button
    FinishChild(child, kRunLimit);
    long long presented = 0;
    if (std::sscanf(line.c_str(), "first-frame %lld", &presented) != 1 || presented < launched) {
        std::ifstream in(log);
        run.failure = "darts reported no first frame: " +
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }
    run.milliseconds = static_cast<double>(presented - launched) / 1e6;
    return run;
}

// The executable from launch to its first presented frame at 1080 x 1920,
// the first start of a new player. Each iteration launches it twice, side
// by side: with a warm Mesa shader cache (its own, filled by one launch
// before the timing) and with none (MESA_SHADER_CACHE_DISABLE), so the
// machine's load weighs on both alike. The time is the warm one; the
// counters are the medians and the best of each.
void BM_DartsProcessFirstFrame(benchmark::State& state)
{
    const std::filesystem::path executable = DartsExecutable();
    const std::filesystem::path scratch = ScratchForDartsRuns(state, executable, "first-frame");
    if (scratch.empty())
        return;
    const std::vector<std::pair<std::string, std::string>> warm = {
        {"MESA_SHADER_CACHE_DIR", (scratch / "shader-cache").string()}, {"MESA_SHADER_CACHE_DISABLE", ""}};
    const std::vector<std::pair<std::string, std::string>> cold = {{"MESA_SHADER_CACHE_DISABLE", "true"}};
    std::vector<double> warmMs, coldMs;
    const FirstFrameRun primed = TimeToFirstFrame(executable, scratch, warm);
    if (primed.milliseconds < 0.0) {
        state.SkipWithError(primed.failure.c_str());
        std::filesystem::remove_all(scratch);
        return;
    }
    for (auto _ : state) {
        const FirstFrameRun w = TimeToFirstFrame(executable, scratch, warm);
        const FirstFrameRun c = TimeToFirstFrame(executable, scratch, cold);
        if (w.milliseconds < 0.0 || c.milliseconds < 0.0) {
            state.SkipWithError((w.milliseconds < 0.0 ? w : c).failure.c_str());
            break;
        }
        warmMs.push_back(w.milliseconds);
        coldMs.push_back(c.milliseconds);
        state.SetIterationTime(w.milliseconds / 1000.0);
    }
    if (!warmMs.empty()) {
        state.counters["warm_ms"] = bench::Median(warmMs);
        state.counters["cold_ms"] = bench::Median(coldMs);
        state.counters["warm_best_ms"] = *std::min_element(warmMs.begin(), warmMs.end());
        state.counters["cold_best_ms"] = *std::min_element(coldMs.begin(), coldMs.end());
    }
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_DartsProcessFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The executable from launch to its exit with "--screenshot FILE --frames 1"
// (the screenshot tools' path): the first frame, writing the PNG
// (BM_WriteScreenshotPng) and the teardown.
void BM_DartsProcessScreenshotExit(benchmark::State& state)
{
    const std::filesystem::path executable = DartsExecutable();
    const std::filesystem::path scratch = ScratchForDartsRuns(state, executable, "screenshot-exit");
    if (scratch.empty())
        return;
    for (auto _ : state) {
        std::filesystem::remove_all(scratch / "data");
        std::filesystem::create_directories(scratch / "data");
        const Clock::time_point start = Clock::now();
        const pid_t child = SpawnWithLog({executable.string(), "--data-dir", (scratch / "data").string(), "--window",
                                          "1080x1920", "--screenshot", (scratch / "first-frame.png").string(),
                                          "--frames", "1"},
                                         EnvironmentWith({}), (scratch / "game.log").string());
        const bool ran = child != 0 && FinishChild(child, kRunLimit) == 0;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!ran) {
            state.SkipWithError("darts failed");
            break;
        }
    }
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_DartsProcessScreenshotExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
