// Frame time of the board viewer: rendered at 1080 x 1920 in a real window,
// with and without multisampling and with the 3D at full or reduced size
// (Xvfb and Mesa's llvmpipe when there is no screen; LP_NUM_THREADS=2 gives
// the two-core figure), and the same scene stepped headless. A dart is
// thrown every half second so that the frames hold flights and landed darts
// like a battle's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "content/scenes/board_viewer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/render_device.h"
#include "engine/render/scene_renderer.h"

namespace {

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

void BM_RenderedBoardViewerFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run to time the rendered frame");
    return;
  }
  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  engine::sdl::WindowOptions window;
  window.width = 1080;
  window.height = 1920;
  window.vsync = false;
  window.resizable = false;
  window.msaaSamples = static_cast<int>(state.range(0));
  window.sceneScale = static_cast<float>(state.range(1)) / 100.0f;
  if (!platform.OpenWindow(window)) {
    state.SkipWithError("no GLES 3 window on this display");
    return;
  }
  platform.Attach(runtime);
  BoardViewerControl* viewer = LoadBoardViewer(runtime);
  if (!viewer) {
    state.SkipWithError("board viewer scene did not load");
    return;
  }
  std::mt19937 rng(7);
  long long frame = 0;
  for (auto _ : state) {
    ThrowNow(*viewer, frame++, rng);
    runtime.Frame(1.0f / 60.0f);
    platform.Present();
    platform.WaitForGpu();
  }
  state.counters["drawCalls"] = platform.sceneRenderer().stats().drawCalls;
  state.counters["triangles"] = platform.sceneRenderer().stats().triangles;
  platform.Detach();
  runtime.scenes().Clear();
}
// Arguments: the multisample count (4 is the default on a GPU, none on a
// software rasteriser) and the 3D picture's size in percent of the window
// (100 is the default; the UI is always drawn at full size).
BENCHMARK(BM_RenderedBoardViewerFrame)
    ->Args({0, 100})
    ->Args({0, 75})
    ->Args({4, 100})
    ->ArgNames({"msaa", "scenePercent"})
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
