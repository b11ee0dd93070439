// The game's executable: opens the window (or runs headless without a
// display), loads the starting scene and runs the frame loop. With
// --screenshot it renders a number of frames and writes the last as a PNG.
// --data-dir DIR chooses where the player's saved state lives. A normal run
// writes warnings and errors only; --dev (or DARTS_DEV=1) adds the
// development diagnostics.

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/darts/game_options.h"
#include "common/game_log.h"
#include "content/scenes/board_viewer.h"
#include "content/scenes/boot_scene.h"
#include "content/scenes/main_scene.h"
#include "content/windows/screen_tour.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/launch_options.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/font.h"
#include "engine/render/image_file.h"

namespace {

using engine::sdl::LaunchOptions;

void RegisterScenes() {
  Ovrant::Darts::Content::RegisterBoardViewerScene();
  Ovrant::Darts::Content::RegisterGameScenes();
}

// Every screen in turn, each written as a picture of the whole window.
int RunTour(engine::Runtime& runtime, engine::sdl::SdlPlatform& platform, const std::string& directory) {
  constexpr float kFrame = 1.0f / 60.0f;
  Ovrant::Darts::Content::Windows::ScreenTour tour([&] {
    platform.PollEvents();
    runtime.Frame(kFrame);
    platform.EndInputFrame(kFrame);
    platform.Present();
  });
  bool going = tour.Begin();
  int written = 0;
  while (going) {
    const std::string path = directory + "/" + tour.current() + ".png";
    if (!engine::WritePng(path, platform.drawableWidth(), platform.drawableHeight(), platform.ReadPixels())) {
      std::fprintf(stderr, "darts: could not write %s\n", path.c_str());
      return 1;
    }
    ++written;
    going = tour.Next();
  }
  if (!tour.lastError().empty()) {
    std::fprintf(stderr, "darts: the tour stopped at %s: %s\n", tour.current().c_str(), tour.lastError().c_str());
    return 1;
  }
  std::printf("%d screens written to %s\n", written, directory.c_str());
  return 0;
}

// Tells the program that started the game when its first frame reached the
// screen, on the monotonic clock it can read itself before the launch. A
// descriptor that is not open, or a reader that has gone, costs one failed write.
void ReportFirstFrame(int fd) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[64];
  const int length = std::snprintf(line, sizeof line, "first-frame %lld\n",
                                   static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  ssize_t written = 0;
  do {
    written = write(fd, line, static_cast<size_t>(length));
  } while (written < 0 && errno == EINTR);
  sigaction(SIGPIPE, &previous, nullptr);
  if (fd > STDERR_FILENO) close(fd);
}

int Run(const darts_app::GameOptions& game) {
  const LaunchOptions& options = game.launch;
  const std::string& tourDir = game.tourDir;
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
  window.safeArea = options.safeArea;
  // The logos' first frame needs no shader: it waits for none.
  window.firstFrameInMemory = true;
  const bool pictures = !options.screenshotPath.empty() || !tourDir.empty();
  window.vsync = !pictures;
  const bool hasWindow = platform.OpenWindow(window);
  if (!hasWindow && pictures) {
    std::fprintf(stderr, "darts: --screenshot and --tour need a display (try xvfb-run)\n");
    return 1;
  }
  platform.Attach(runtime);
  if (!tourDir.empty()) {
    const int result = RunTour(runtime, platform, tourDir);
    runtime.scenes().Clear();
    return result;
  }
  runtime.scenes().LoadSceneNow(options.scene);

  engine::sdl::LoopOptions loop;
  loop.afterPresent = [&](int frame) {
    if (frame != 0) return;
    if (game.firstFrameReportFd >= 0 && hasWindow) ReportFirstFrame(game.firstFrameReportFd);
    // Sound opens once the first frame shows: the logos are silent, and a
    // sound server may keep the game waiting for a good part of a second.
    if (options.screenshotPath.empty()) engine::AudioSystem::UseDevice(std::make_unique<engine::sdl::SdlAudioDevice>());
  };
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
  darts_app::GameOptions game;
  std::string error;
  if (!darts_app::ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc), game, error)) {
    std::fprintf(stderr, "darts: %s\n%s%s", error.c_str(), engine::sdl::kLaunchUsage, darts_app::kGameUsage);
    return 2;
  }
  // The shipped game is quiet: information lines only in a development run.
  Ovrant::Common::GameLog::ChooseDiagnostics(darts_app::DevelopmentRequested(game));
  LaunchOptions& options = game.launch;
  if (options.help) {
    std::fputs(engine::sdl::kLaunchUsage, stdout);
    std::fputs(darts_app::kGameUsage, stdout);
    return 0;
  }
  if (options.scene.empty()) options.scene = Ovrant::Darts::Content::kBootScenePath;
  // The logos' text needs the font: it bakes while the window opens.
  engine::Font::BakeDefaultAhead();
  if (!Ovrant::Darts::Content::LoadMainSceneConfiguration()) return 1;
  // A store that cannot be opened keeps the game running in memory (it logs why); one
  // that another copy holds is shown read-only, and the game says so in its window.
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  // A limit on the size of the files the game may write (ulimit -f) would end it at the
  // first save past the limit; ignored, that write fails as on a full disk, and the store
  // keeps the change and says so.
  signal(SIGXFSZ, SIG_IGN);
  // The tour plays through the result window, which pays out: on the player's own profile
  // every set of pictures would hand them coins. It keeps a profile in memory instead,
  // unless it is given one to show.
  const bool touringOwnProfile = !game.tourDir.empty() && game.dataDir.empty();
  if (!touringOwnProfile) store.Open(engine::ResolveDataDirectory(game.dataDir));
  if (store.state() == engine::PreferenceStore::State::InUse) {
    std::fprintf(stderr, "darts: the profile %s is locked by another program; close it and start again\n",
                 store.filePath().string().c_str());
    return 1;
  }
  return Run(game);
}
