// The game's executable: opens the window (or runs headless without a
// display), loads the starting scene and runs the frame loop. With
// --screenshot it renders a number of frames and writes the last as a PNG.
// --data-dir DIR chooses where the player's saved state lives. A normal run
// writes warnings and errors only; --dev (or DARTS_DEV=1) adds the
// development diagnostics.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/board_viewer.h"
#include "content/scenes/boot_scene.h"
#include "common/game_log.h"
#include "content/scenes/main_scene.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/launch_options.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/image_file.h"

namespace {

using engine::sdl::LaunchOptions;

// The game's own options, beside the window's.
constexpr const char* kGameUsage =
    "  --data-dir DIR    where the player's profile is kept\n"
    "                    (default $DARTS_DATA_DIR, else $XDG_DATA_HOME/darts)\n"
    "  --dev             development diagnostics on stderr (also DARTS_DEV=1)\n";

constexpr const char* kDevOption = "--dev";

void RegisterScenes() {
  Ovrant::Darts::Content::RegisterBoardViewerScene();
  Ovrant::Darts::Content::RegisterGameScenes();
}

// The command line without the game's own options: "--data-dir DIR" /
// "--data-dir=DIR", which the preference store reads on its own, and "--dev".
std::vector<std::string> WithoutGameOptions(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data-dir") {
      ++i;
      continue;
    }
    if (arg.rfind("--data-dir=", 0) == 0 || arg == kDevOption) continue;
    args.push_back(arg);
  }
  return args;
}

bool DevelopmentRequested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == kDevOption) return true;
  }
  const char* env = std::getenv("DARTS_DEV");
  return env && *env && std::string(env) != "0";
}


// The game does not start on a broken configuration asset.
bool LoadConfiguration() {
  try {
    Ovrant::Darts::Content::SetMainSceneConfiguration(
        std::make_shared<Ovrant::Darts::GameLogic::Core::GameConfiguration>(
            Ovrant::Darts::GameLogic::Core::LoadGameConfiguration()));
    return true;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "darts: %s\n", error.what());
    return false;
  }
}

int Run(const LaunchOptions& options) {
  engine::Runtime runtime;
  RegisterScenes();
  if (!engine::SceneRegistry::Has(options.scene)) {
    std::fprintf(stderr, "darts: unknown scene \"%s\"\n", options.scene.c_str());
    return 2;
  }

  engine::sdl::SdlPlatform platform;
  engine::sdl::WindowOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  window.msaaSamples = options.msaaSamples;
  window.sceneScale = options.sceneScale;
  window.vsync = options.screenshotPath.empty();
  const bool hasWindow = platform.OpenWindow(window);
  if (!hasWindow && !options.screenshotPath.empty()) {
    std::fprintf(stderr, "darts: --screenshot needs a display (try xvfb-run)\n");
    return 1;
  }
  platform.Attach(runtime);
  if (options.screenshotPath.empty()) engine::AudioSystem::UseDevice(std::make_unique<engine::sdl::SdlAudioDevice>());

  runtime.scenes().LoadSceneNow(options.scene);

  engine::sdl::LoopOptions loop;
  bool written = true;
  if (!options.screenshotPath.empty()) {
    loop.maxFrames = options.frames;
    loop.fixedFrameTime = 1.0f / 60.0f;
    loop.beforePresent = [&](int frame) {
      if (frame + 1 != options.frames) return;
      written = engine::WritePng(options.screenshotPath, platform.drawableWidth(), platform.drawableHeight(),
                                 platform.ReadPixels());
    };
  }
  engine::sdl::RunLoop(runtime, platform, loop);
  engine::AudioSystem::Shutdown();
  runtime.scenes().Clear();
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  // The shipped game is quiet: information lines only in a development run.
  Ovrant::Common::GameLog::ChooseDiagnostics(DevelopmentRequested(argc, argv));
  if (!engine::sdl::ParseLaunchOptions(WithoutGameOptions(argc, argv), options, error)) {
    std::fprintf(stderr, "darts: %s\n%s%s", error.c_str(), engine::sdl::kLaunchUsage, kGameUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(engine::sdl::kLaunchUsage, stdout);
    std::fputs(kGameUsage, stdout);
    return 0;
  }
  if (options.scene.empty()) options.scene = Ovrant::Darts::Content::kBootScenePath;
  if (!LoadConfiguration()) return 1;
  // A store that cannot be opened keeps the game running in memory (it logs why).
  engine::PreferenceStore::Shared().Open(engine::ResolveDataDirectory(engine::FindDataDirArgument(argc, argv)));
  return Run(options);
}
