/*
 * Drives a Runtime frame by frame with a fixed frame time and input taken from a feed. Hook
 * registers an Input stage system that commits the feed's state, so events fed between steps reach
 * the game in the next frame. The runtime is either owned or borrowed; a borrowed one must outlive
 * this object.
 */
#include "engine/platform/headless/headless_backend.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace engine {

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options)
    : ownedRuntime_(std::make_unique<Runtime>()), runtime_(ownedRuntime_.get()), frameTime_(options.frameTime) {
  runtime_->screenWidth = options.screenWidth;
  runtime_->screenHeight = options.screenHeight;
  runtime_->screenDpi = options.screenDpi;
  feed_.set_touchSupported(options.touchSupported);
  Hook();
}

HeadlessBackend::HeadlessBackend(Runtime& runtime, const HeadlessOptions& options)
    : runtime_(&runtime), frameTime_(options.frameTime) {
  runtime_->screenWidth = options.screenWidth;
  runtime_->screenHeight = options.screenHeight;
  runtime_->screenDpi = options.screenDpi;
  feed_.set_touchSupported(options.touchSupported);
  Hook();
}

HeadlessBackend::~HeadlessBackend() {
  // A borrowed runtime lives on, and its input callback would still hold this destroyed object.
  if (!ownedRuntime_) runtime_->RemoveSystem(inputSystem_);
  Input::Reset();
}

void HeadlessBackend::Hook() {
  Input::Reset();
  if (frameTime_ <= 0.0f) {
    Log::Error("HeadlessBackend: the frame time must be positive; using 1/60 s");
    frameTime_ = 1.0f / 60.0f;
  }
  inputSystem_ = runtime_->AddSystem(FrameStage::Input, [this](Runtime&) { Input::Commit(feed_.state()); });
}

void HeadlessBackend::set_frameTime(float seconds) {
  if (seconds > 0.0f) frameTime_ = seconds;
}

void HeadlessBackend::SetScreenSize(int width, int height) {
  runtime_->screenWidth = width;
  runtime_->screenHeight = height;
}

void HeadlessBackend::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    runtime_->Frame(frameTime_);
    // Must follow Frame: it clears the one-frame flags and ended touches that the frame has to see
    // first.
    feed_.EndFrame(frameTime_);
    ++framesStepped_;
  }
}

bool HeadlessBackend::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  // Checks once more after the last step, so a condition met by that frame still counts.
  return condition();
}

void HeadlessBackend::StepSeconds(float seconds) {
  if (seconds <= 0.0f) return;
  // Rounds up to whole frames: at 0.1 s each, 0.25 s takes 3. The small subtraction stops rounding
  // noise such as 6.00001 from adding a frame.
  Step(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f)));
}

}  // namespace engine
