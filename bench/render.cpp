// Rendered frames at 1080 x 1920 in a real window (Xvfb and Mesa's llvmpipe
// when there is no screen; LP_NUM_THREADS=2 with taskset -c 0,1 gives the
// two-core figure), each against the reference layer of
// bench/reference_layer.h timed in the same run on the same context, so the
// `*_ratio` counters (frame time in reference layers) hold on a loaded
// machine where the milliseconds do not:
//
// - a 501 battle, split into frames with the camera at rest (aiming, darts
//   flying, the HUD changing) and frames with it moving (the opening, the
//   round-end close-up, the result walk);
// - the board viewer, a dart thrown every half second;
// - the main menu over the main showcase.
//
// Also the board viewer stepped headless and the scene walk with no GPU.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/battle_driver.h"
#include "bench/median.h"
#include "bench/reference_layer.h"
#include "content/scenes/board_viewer.h"
#include "content/scenes/main_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image_file.h"
#include "engine/render/render_device.h"
#include "engine/render/scene_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ovrant::Darts::Content::BoardViewerControl;

// Counts what would be drawn, draws nothing: the renderer's own cost.
class CountingDevice : public engine::RenderDevice {
 public:
  void BeginFrame(int, int) override { draws = 0; }
  void BeginView(const engine::ViewSetup&, const engine::LightingSetup&) override {}
  void Draw(const engine::DrawCommand&) override { ++draws; }
  void EndFrame() override {}
  int draws = 0;
};

bool OpenBenchWindow(benchmark::State& state, engine::sdl::SdlPlatform& platform, int msaa = 0,
                     float sceneScale = 1.0f) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run to time the rendered frame");
    return false;
  }
  // Held for the process: SDL falls back to its offscreen driver when video
  // is started again after the last window's platform has shut it down.
  static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  (void)videoHeld;
  engine::sdl::WindowOptions window;
  window.width = 1080;
  window.height = 1920;
  window.vsync = false;
  window.resizable = false;
  window.msaaSamples = msaa;
  window.sceneScale = sceneScale;
  if (!platform.OpenWindow(window)) {
    state.SkipWithError("no GLES 3 window on this display");
    return false;
  }
  // The showcase's poses and the battle's throws come from the one generator,
  // which otherwise carries on from whatever ran before in the process: every
  // run plays the same moments, and writes the same pictures.
  engine::Random::InitState(12345u);
  return true;
}

// Frame times by kind, with a reference layer timed every few frames
// between them so that both see the same machine load.
class RatioTimer {
 public:
  explicit RatioTimer(engine::sdl::SdlPlatform& platform) : platform_(platform) {
    // Twenty timings to start the median, each after five untimed frames.
    for (int i = 0; i < 20; ++i) {
      for (int warm = 0; warm < 5; ++warm) ReferenceFrame();
      referenceTimes_.push_back(ReferenceFrame());
    }
  }

  // Milliseconds that `frame` takes (every eighth call also times a reference layer).
  template <class Frame>
  double Measure(Frame frame) {
    if (++frames_ % 8 == 0) referenceTimes_.push_back(ReferenceFrame());
    const Clock::time_point start = Clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  void File(size_t kind, double ms) {
    if (kinds_.size() <= kind) kinds_.resize(kind + 1);
    kinds_[kind].push_back(ms);
  }

  double ReferenceMilliseconds() const { return bench::Median(referenceTimes_); }

  // `<name>_ms` (mean), `<name>_ratio` (mean over the reference layer) and `<name>_frames`.
  void Report(benchmark::State& state, size_t kind, const std::string& name) {
    const std::vector<double> times = kind < kinds_.size() ? kinds_[kind] : std::vector<double>{};
    double sum = 0.0;
    for (double t : times) sum += t;
    const double mean = times.empty() ? 0.0 : sum / static_cast<double>(times.size());
    state.counters[name + "_ms"] = mean;
    state.counters[name + "_ratio"] = mean / ReferenceMilliseconds();
    state.counters[name + "_frames"] = static_cast<double>(times.size());
  }
  // `<name>_ratio`: the median over the reference layer.
  void ReportMedian(benchmark::State& state, size_t kind, const std::string& name) {
    if (kind >= kinds_.size() || kinds_[kind].empty()) return;
    state.counters[name + "_ratio"] = bench::Median(kinds_[kind]) / ReferenceMilliseconds();
  }
  void ReportReference(benchmark::State& state) { state.counters["reference_ms"] = ReferenceMilliseconds(); }

 private:
  // One reference frame: clear, the layer, present, wait. Milliseconds.
  double ReferenceFrame() {
    const Clock::time_point start = Clock::now();
    reference_.Draw(platform_.drawableWidth(), platform_.drawableHeight());
    platform_.Present();
    platform_.WaitForGpu();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  engine::sdl::SdlPlatform& platform_;
  bench::ReferenceLayer reference_;
  std::vector<double> referenceTimes_;
  std::vector<std::vector<double>> kinds_;
  long long frames_ = 0;
};

// The renderer's draw calls and triangles of the last frame drawn.
void ReportRendererStats(benchmark::State& state, engine::sdl::SdlPlatform& platform) {
  state.counters["drawCalls"] = platform.sceneRenderer().stats().drawCalls;
  state.counters["triangles"] = platform.sceneRenderer().stats().triangles;
}

// With DARTS_SHOT_DIR set, the picture of one chosen frame of each kind is
// written there as <name>.png (the before and after pictures of docs/).
class Shots {
 public:
  explicit Shots(engine::sdl::SdlPlatform& platform) : platform_(platform), dir_(std::getenv("DARTS_SHOT_DIR")) {}
  // Counts a frame of `name`; on its `nth`, keeps the picture on screen now.
  void Frame(const std::string& name, int nth) {
    if (!dir_) return;
    int& seen = counts_[name];
    if (++seen != nth) return;
    engine::WritePng(std::string(dir_) + "/" + name + ".png", platform_.drawableWidth(), platform_.drawableHeight(),
                     platform_.ReadPixels());
  }

 private:
  engine::sdl::SdlPlatform& platform_;
  const char* dir_;
  std::map<std::string, int> counts_;
};

bool CameraOn(const engine::Ref<engine::Camera>& camera) { return camera && camera->isActiveAndEnabled(); }

// The moments of a battle, by the cameras on (no battle yet: its opening).
enum Moment : size_t { kResting, kOpening, kCloseUp, kResult, kMoments };
Moment BattleMoment(const Ovrant::Darts::GameLogic::Battle::BattleBase* b) {
  if (!b || !b->start) return kOpening;
  if (CameraOn(b->cameraPerspec)) return kCloseUp;
  if (CameraOn(b->resultCamera)) return kResult;
  return kResting;
}

// The frame of each moment whose picture is kept (DARTS_SHOT_DIR), and that
// the frozen frames draw.
struct MomentShot {
  const char* name;
  int nth;
};
constexpr MomentShot kMomentShots[kMoments] = {
    {"battle_resting", 400}, {"battle_opening", 60}, {"battle_closeup", 75}, {"battle_result", 120}};

// A 501 battle loaded in a real window, its opening still to play, with the
// scripted player's touches committed after the window's own input (which
// has none) so that the battle sees them.
class WindowedBattle {
 public:
  bool Open(benchmark::State& state) {
    if (!OpenBenchWindow(state, platform)) return false;
    harness = bench::LoadedBattle(Ovrant::Darts::GameLogic::Core::EGameMode::Battle_501);
    if (!harness) {
      state.SkipWithError("the battle did not load");
      return false;
    }
    platform.Attach(harness->runtime());
    engine::HeadlessBackend& backend = harness->backend();
    scriptedInput_ = harness->runtime().AddSystem(
        engine::FrameStage::Input, [&backend](engine::Runtime&) { engine::Input::Commit(backend.input().state()); });
    return true;
  }
  ~WindowedBattle() {
    if (scriptedInput_ < 0) return;
    harness->runtime().RemoveSystem(scriptedInput_);
    platform.Detach();
  }

  engine::sdl::SdlPlatform platform;
  std::unique_ptr<Ovrant::Darts::GameLogic::Battle::BattleHarness> harness;

 private:
  int scriptedInput_ = -1;
};

// A 501 battle from its opening on, presented and waited for each frame.
void BM_RenderedBattleFrame(benchmark::State& state) {
  namespace GameLogic = Ovrant::Darts::GameLogic;
  WindowedBattle battle;
  if (!battle.Open(state)) return;
  engine::sdl::SdlPlatform& platform = battle.platform;
  std::unique_ptr<GameLogic::Battle::BattleHarness>& harness = battle.harness;
  engine::HeadlessBackend& backend = harness->backend();

  // Each moving frame is filed twice: as moving, and as the moment it belongs to.
  constexpr size_t kMoving = kMoments;
  RatioTimer timer(platform);
  Shots shots(platform);
  const auto present = [&platform, &shots, &harness] {
    const GameLogic::Battle::BattleBase* b = harness->battle();
    const MomentShot& shot = kMomentShots[BattleMoment(b)];
    shots.Frame(shot.name, shot.nth);
    platform.Present();
    platform.WaitForGpu();
  };
  // Filed after the frame: the cameras it drew with are the ones still on.
  double frames = 0, uiInStill = 0;
  const auto file = [&timer, &harness, &platform, &frames, &uiInStill](double ms) {
    ++frames;
    uiInStill += platform.sceneRenderer().stats().uiInStill ? 1 : 0;
    const size_t kind = BattleMoment(harness->battle());
    timer.File(kind == kResting ? kResting : kMoving, ms);
    if (kind != kResting) timer.File(kind, ms);
  };
  // The opening, until the battle has started.
  for (int i = 0; i < 600 && !(harness->battle() && harness->battle()->start); ++i) {
    const double ms = timer.Measure([&] {
      backend.Step();
      present();
    });
    file(ms);
  }
  bench::BattleDriver driver(*harness);
  double slowest = 0.0;
  bench::AllocationCounter allocations;
  allocations.Begin();
  for (auto _ : state) {
    const double ms = timer.Measure([&] { driver.Frame(present); });
    file(ms);
    slowest = std::max(slowest, ms);
  }
  allocations.Report(state, "allocs/frame");
  timer.ReportReference(state);
  timer.Report(state, kResting, "resting");
  timer.Report(state, kMoving, "moving");
  timer.Report(state, kOpening, "opening");
  timer.Report(state, kCloseUp, "closeup");
  timer.Report(state, kResult, "result");
  state.counters["slowest_ms"] = slowest;
  // Frames whose UI picture came within the scenery's still picture.
  state.counters["ui_in_still"] = frames > 0 ? uiInStill / frames : 0.0;
  ReportRendererStats(state, platform);
}
// A fixed number of frames, so that every run measures the same moments of
// the same game: timed to a minimum, a faster renderer would play further
// and weigh the costlier round-end close-ups more in `moving`.
BENCHMARK(BM_RenderedBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);

// One frame of a battle's moment (0: the opening, 1: the round-end
// close-up), frozen and drawn over and over: no machine is quiet enough
// for whole runs to show a change of a few hundredths of a layer, a frame
// drawn again beside its variants is. Three ways of laying the UI take
// turns in blocks of frames (the UI's picture needs frames to settle):
// as the game does (`frozen_ratio`), its picture always copied
// (`ui_copied_ratio`) and never (`ui_drawn_ratio`); medians over the
// reference layer.
void BM_RenderedFrozenFrame(benchmark::State& state) {
  namespace GameLogic = Ovrant::Darts::GameLogic;
  WindowedBattle battle;
  if (!battle.Open(state)) return;
  engine::sdl::SdlPlatform& platform = battle.platform;
  std::unique_ptr<GameLogic::Battle::BattleHarness>& harness = battle.harness;
  engine::Runtime& runtime = harness->runtime();
  engine::HeadlessBackend& backend = harness->backend();
  const bool closeUp = state.range(0) == 1;
  const auto inMoment = [&harness, closeUp] {
    return harness->battle() && BattleMoment(harness->battle()) == (closeUp ? kCloseUp : kOpening);
  };
  // The 60th frame of the opening, or the 75th of the first close-up.
  const int nth = kMomentShots[closeUp ? kCloseUp : kOpening].nth;
  int seen = 0;
  bench::BattleDriver driver(*harness);
  for (int i = 0; i < 5000 && seen < nth; ++i) {
    if (harness->battle() && harness->battle()->start) {
      driver.Frame([&platform] { platform.Present(); });
    } else {
      backend.Step();
      platform.Present();
    }
    if (inMoment()) ++seen;
  }
  if (seen < nth) {
    state.SkipWithError("the moment was not reached");
    return;
  }
  // A still camera would be copied from the still picture.
  platform.device()->SetKeepStill(false);
  engine::SceneRenderer& renderer = platform.sceneRenderer();
  const auto ui = [&renderer](int way) {
    renderer.set_keepsUiPicture(way != 2);
    renderer.set_weighsUiPicture(way == 0);
  };
  RatioTimer timer(platform);
  for (auto _ : state) {
    for (int way = 0; way < 3; ++way) {
      ui(way);
      for (int frame = 0; frame < 10; ++frame) {
        const double ms = timer.Measure([&] {
          runtime.Frame(0.0f);
          platform.Present();
          platform.WaitForGpu();
        });
        if (frame >= 4) timer.File(static_cast<size_t>(way), ms);
      }
    }
  }
  ui(0);
  timer.ReportReference(state);
  timer.ReportMedian(state, 0, "frozen");
  timer.ReportMedian(state, 1, "ui_copied");
  timer.ReportMedian(state, 2, "ui_drawn");
}
BENCHMARK(BM_RenderedFrozenFrame)->Arg(0)->Arg(1)->ArgName("moment")->Unit(benchmark::kMillisecond)->Iterations(20);

BoardViewerControl* LoadBoardViewer(engine::Runtime& runtime) {
  Ovrant::Darts::Content::RegisterBoardViewerScene();
  runtime.scenes().LoadSceneNow(Ovrant::Darts::Content::kBoardViewerScenePath);
  engine::GameObject* object = engine::GameObject::Find("BoardViewer");
  return object ? object->GetComponent<BoardViewerControl>() : nullptr;
}

// Every 30 frames a dart at a random point of the face.
void ThrowNow(BoardViewerControl& viewer, long long frame, std::mt19937& rng) {
  if (frame % 30 != 0) return;
  std::uniform_real_distribution<float> x(300.0f, 780.0f), y(900.0f, 1400.0f);
  viewer.ThrowAtScreenPoint(engine::Vec2(x(rng), y(rng)));
}

// Arguments: the multisample count (4 is the default on a GPU, none on a
// software rasteriser) and the 3D picture's size in percent of the window
// (100 is the default; the UI is always drawn at full size).
void BM_RenderedBoardViewerFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  if (!OpenBenchWindow(state, platform, static_cast<int>(state.range(0)), static_cast<float>(state.range(1)) / 100.0f))
    return;
  platform.Attach(runtime);
  BoardViewerControl* viewer = LoadBoardViewer(runtime);
  if (!viewer) {
    state.SkipWithError("board viewer scene did not load");
    return;
  }
  RatioTimer timer(platform);
  Shots shots(platform);
  std::mt19937 rng(7);
  long long frame = 0;
  for (auto _ : state) {
    timer.File(0, timer.Measure([&] {
      ThrowNow(*viewer, frame++, rng);
      runtime.Frame(1.0f / 60.0f);
      shots.Frame("board_viewer", 200);
      platform.Present();
      platform.WaitForGpu();
    }));
  }
  timer.ReportReference(state);
  timer.Report(state, 0, "viewer");
  ReportRendererStats(state, platform);
  platform.Detach();
  runtime.scenes().Clear();
}
BENCHMARK(BM_RenderedBoardViewerFrame)
    ->Args({0, 100})
    ->ArgNames({"msaa", "scenePercent"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The main menu over the main showcase, reached as the game reaches it (the
// loading window first), with a preference store in memory. Arguments: the
// black veil folded into the showcase's colours (1, the default) or blended
// over it, and the UI's unchanged graphics copied from their still picture
// (1, the default) or drawn every frame.
void BM_RenderedMenuFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  if (!OpenBenchWindow(state, platform)) return;
  platform.sceneRenderer().foldsVeil = state.range(0) != 0;
  platform.sceneRenderer().set_keepsUiPicture(state.range(1) != 0);
  Ovrant::Common::GameLog::logMessage = false;
  Ovrant::Darts::Content::SetMainSceneConfiguration(bench::ShippedConfiguration());
  Ovrant::Darts::Content::RegisterGameScenes();
  platform.Attach(runtime);
  runtime.scenes().LoadSceneNow(Ovrant::Darts::Content::kMainScenePath);
  for (int i = 0; i < 300; ++i) {
    runtime.Frame(1.0f / 60.0f);
    platform.Present();
  }
  RatioTimer timer(platform);
  Shots shots(platform);
  double frames = 0, copied = 0, live = 0, inStill = 0;
  for (auto _ : state) {
    const double ms = timer.Measure([&] {
      runtime.Frame(1.0f / 60.0f);
      if (state.range(0) != 0 && state.range(1) != 0) shots.Frame("menu_showcase", 100);
      platform.Present();
      platform.WaitForGpu();
    });
    const engine::RenderStats& stats = platform.sceneRenderer().stats();
    timer.File(0, ms);
    // Frames that copied the showcase's scenery from the still picture, and
    // those that drew it (to the screen or into a new picture).
    timer.File(stats.stillItems > 0 && !stats.stillRetaken ? 2 : 1, ms);
    ++frames;
    copied += stats.uiPictureCopied ? 1 : 0;
    inStill += stats.uiInStill ? 1 : 0;
    live += stats.uiLiveGraphics;
  }
  timer.ReportReference(state);
  timer.Report(state, 0, "menu");
  timer.Report(state, 1, "menu_drawn");
  timer.Report(state, 2, "menu_copied");
  // How often the UI came from its still picture, and how many graphics were drawn over it.
  state.counters["ui_copied"] = frames > 0 ? copied / frames : 0.0;
  state.counters["ui_live"] = frames > 0 ? live / frames : 0.0;
  state.counters["ui_in_still"] = frames > 0 ? inStill / frames : 0.0;
  ReportRendererStats(state, platform);
  platform.Detach();
  runtime.scenes().Clear();
}
BENCHMARK(BM_RenderedMenuFrame)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->ArgNames({"foldVeil", "uiPicture"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_HeadlessBoardViewerFrame(benchmark::State& state) {
  engine::HeadlessBackend backend;
  BoardViewerControl* viewer = LoadBoardViewer(backend.runtime());
  if (!viewer) {
    state.SkipWithError("board viewer scene did not load");
    return;
  }
  std::mt19937 rng(7);
  long long frame = 0;
  for (auto _ : state) {
    ThrowNow(*viewer, frame++, rng);
    backend.Step();
  }
  backend.runtime().scenes().Clear();
}
BENCHMARK(BM_HeadlessBoardViewerFrame)->Unit(benchmark::kMicrosecond);

// The scene walk, sorting and UI batching of one frame, with no GPU.
void BM_SceneRendererGather(benchmark::State& state) {
  engine::HeadlessBackend backend;
  if (!LoadBoardViewer(backend.runtime())) {
    state.SkipWithError("board viewer scene did not load");
    return;
  }
  backend.Step();
  engine::SceneRenderer renderer;
  CountingDevice device;
  for (auto _ : state) {
    renderer.Render(device, 1080, 1920);
    benchmark::DoNotOptimize(device.draws);
  }
  state.counters["drawCalls"] = device.draws;
  backend.runtime().scenes().Clear();
}
BENCHMARK(BM_SceneRendererGather)->Unit(benchmark::kMicrosecond);

}  // namespace
