// The game in a web page: the same scenes as the desktop program on the
// browser backend (WebGL 2, the page's touches, Web Audio, the browser's
// preference store). There is no native host, as on the desktop: ads and
// purchases answer that nothing is available.

#include <cstdio>
#include <memory>
#include <string>

#include "app/web/bench_hook.h"
#include "app/web/query_hook.h"
#include "common/game_log.h"
#include "content/scenes/boot_scene.h"
#include "content/scenes/main_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/web/web_audio_device.h"
#include "engine/platform/web/web_platform.h"
#include "engine/prefs/preference_store.h"

namespace {

// Named after the page's store in localStorage: "darts/preferences.db".
constexpr const char* kStoreFolder = "darts";

struct Game {
    engine::Runtime runtime;
    engine::web::WebPlatform platform;
    Ovrant::Darts::Web::QueryHook hook{platform};
    Ovrant::Darts::Web::BenchHook bench{platform};
};

Game* g_game = nullptr;


}  // namespace

// The page's hooks, exported by name from the wasm (app/web/CMakeLists.txt).
extern "C" {

// window.darts.query() on the page.
const char* darts_query()
{
    static std::string text;
    text = g_game ? g_game->hook.StateJson() : "null";
    return text.c_str();
}

void darts_reset_frame_timing()
{
    if (g_game)
        g_game->hook.ResetFrameTiming();
}

// Frames by hand for a test: hold(1), then step(n) runs n frames of 1/60 s.
void darts_hold_frames(int held)
{
    if (!g_game)
        return;
    g_game->bench.Interrupt();
    g_game->platform.HoldFrames(held != 0);
}

void darts_step_frames(int frames)
{
    if (g_game)
        g_game->bench.Interrupt();
    for (int i = 0; g_game && i < frames; ++i)
        g_game->platform.StepFixed(1.0f / 60.0f);
}

// window.darts.bench: tests/web/bench.mjs times frames against the reference layer.
void darts_bench_start(int referenceEvery)
{
    if (g_game)
        g_game->bench.Start(referenceEvery);
}

void darts_bench_stop()
{
    if (g_game)
        g_game->bench.Stop();
}

const char* darts_bench_results()
{
    static std::string text;
    text = g_game ? g_game->bench.ResultsJson() : "null";
    return text.c_str();
}

}  // extern "C"

int main()
{
    // A player's page is as quiet as the desktop game: warnings and errors only.
    Ovrant::Common::GameLog::ChooseDiagnostics(false);
    if (!Ovrant::Darts::Content::LoadMainSceneConfiguration()) {
        engine::web::WebPlatform::ShowStartFailure("its configuration asset is broken (the browser's console says why)");
        return 1;
    }
    // A store the browser refuses keeps the game running in memory (it logs why).
    engine::PreferenceStore::Shared().Open(kStoreFolder);

    // Lives as long as the page: the browser runs the frames after main returns.
    g_game = new Game();
    Ovrant::Darts::Content::RegisterGameScenes();
    if (!g_game->platform.OpenCanvas())
        return 1;
    g_game->platform.Attach(g_game->runtime);
    engine::AudioSystem::UseDevice(std::make_unique<engine::web::WebAudioDevice>());
    g_game->hook.Listen();
    g_game->runtime.scenes().LoadSceneNow(Ovrant::Darts::Content::kBootScenePath);
    g_game->platform.SetStandIn([] { return g_game->bench.StandIn(); });
    g_game->platform.RunMainLoop(g_game->runtime, [] {
        g_game->hook.AfterFrame(g_game->platform.lastFrameMs());
        g_game->bench.AfterFrame();
    });
    return 0;
}
