// The engine's frame loop under load: a thousand components, each with a
// running routine and a looping tween, stepped by the headless backend; a
// frame holding a thousand fixed steps; and a UI frame with a finger held on
// the screen. Each reports the heap allocations it made per frame, which
// should stay at zero once the scene is warm.

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "common/input/touch_handler.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

class Bobber : public Behaviour {
 public:
  void Start() override {
    StartCoroutine(Tick());
    TweenLocalMoveX(transform(), 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  }
  void FixedUpdate() override { ++fixedSteps; }

  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  long long ticks = 0;
  static inline long long fixedSteps = 0;
};

void BuildBobbers(int count) {
  TweenManager::Default().Reserve(count + 16);
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("bobber");
    go->transform()->set_localPosition(Vec3(static_cast<float>(i), 0.0f, 0.0f));
    go->AddComponent<Bobber>();
  }
}

void BM_FrameWithThousandRoutinesAndTweens(benchmark::State& state) {
  HeadlessBackend backend;
  BuildBobbers(1000);
  backend.Step(3);  // starts, first routine steps, tweens created
  bench::AllocationCounter allocations;
  allocations.Begin();
  for (auto _ : state) backend.Step();
  allocations.Report(state, "allocs_per_frame");
  TweenManager::Default().KillAll();
}
BENCHMARK(BM_FrameWithThousandRoutinesAndTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameOfThousandFixedSteps(benchmark::State& state) {
  HeadlessOptions options;
  options.frameTime = 0.1f;
  HeadlessBackend backend(options);
  BuildBobbers(1000);
  backend.Step(2);
  backend.runtime().time().fixedDeltaTime = 0.0001f;  // 1000 steps in a 0.1 s frame
  bench::AllocationCounter allocations;
  Bobber::fixedSteps = 0;
  allocations.Begin();
  for (auto _ : state) backend.Step();
  allocations.Report(state, "allocs_per_frame");
  state.counters["fixed_steps_per_frame"] =
      static_cast<double>(Bobber::fixedSteps) / 1000.0 / static_cast<double>(state.iterations());
  TweenManager::Default().KillAll();
}
BENCHMARK(BM_FrameOfThousandFixedSteps)->Unit(benchmark::kMillisecond);

// Polls a touch handler as the battle does.
class HandlerDriver : public Behaviour {
 public:
  void Update() override { handler.Update(); }
  Ovrant::Common::Input::DeviceTouchHandler handler;
};

void BM_UiFrameWithHeldFinger(benchmark::State& state) {
  HeadlessBackend backend;
  GameObject* root = GameObject::CreateUI("Canvas");
  root->AddComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    GameObject* go = GameObject::CreateUI("item", root->transform());
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->set_sizeDelta({100, 40});
    rect->set_anchoredPosition({static_cast<float>(i % 10) * 100.0f - 450.0f, static_cast<float>(i / 10) * 45.0f});
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    GameObject* label = GameObject::CreateUI("label", go->transform());
    label->AddComponent<Text>()->set_text("item");
  }
  auto* driver = GameObject::Create("driver")->AddComponent<HandlerDriver>();
  backend.Step();
  // One finger on a button (pressed, followed for enter and exit) and one
  // held below the UI, as a throw would be.
  backend.input().TouchDown(0, {540, 960});
  backend.input().TouchDown(1, {540, 100});
  backend.Step();
  bench::AllocationCounter allocations;
  allocations.Begin();
  float y = 100.0f;
  for (auto _ : state) {
    y = y > 1800.0f ? 100.0f : y + 3.0f;
    backend.input().TouchMove(1, {540, y});
    backend.Step();
  }
  allocations.Report(state, "allocs_per_frame");
  benchmark::DoNotOptimize(driver->handler.InTouch());
}
BENCHMARK(BM_UiFrameWithHeldFinger)->Unit(benchmark::kMicrosecond);

}  // namespace
