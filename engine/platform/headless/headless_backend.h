#pragma once
// Runs the game without a window: frames of a fixed length, a chosen screen
// size, and input injected through an InputFeed. For tests, tools and
// benchmarks.
//
//   engine::HeadlessBackend backend;            // its own runtime, 1/60 s frames
//   backend.input().TouchDown(0, {540, 300});   // seen by the next frame
//   backend.Step();
//   backend.StepUntil([&] { return menu->isActive(); }, 600);

#include <functional>
#include <memory>

#include "engine/input/input_feed.h"

namespace engine {

class Runtime;

struct HeadlessOptions {
  float frameTime = 1.0f / 60.0f;
  int screenWidth = 1080;
  int screenHeight = 1920;
  float screenDpi = 320.0f;
  // Reported to the game: a phone's touch screen unless told otherwise.
  bool touchSupported = true;
};

class HeadlessBackend {
 public:
  // With a runtime of its own.
  explicit HeadlessBackend(const HeadlessOptions& options = HeadlessOptions());
  // Driving a runtime that someone else owns (it must outlive the backend).
  HeadlessBackend(Runtime& runtime, const HeadlessOptions& options = HeadlessOptions());
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Runtime& runtime() { return *runtime_; }
  // Input for the next frame; after each frame it moves on (ended touches
  // go, one-frame presses clear).
  InputFeed& input() { return feed_; }

  float frameTime() const { return frameTime_; }
  void set_frameTime(float seconds);
  void SetScreenSize(int width, int height);

  // Runs `frames` frames.
  void Step(int frames = 1);
  // Runs frames until `condition` holds (checked before each frame and after
  // the last) or `maxFrames` frames ran. True when the condition held.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames);
  // Runs frames worth `seconds` of real time (rounded up to whole frames).
  void StepSeconds(float seconds);
  long long framesStepped() const { return framesStepped_; }

 private:
  void Hook();

  std::unique_ptr<Runtime> ownedRuntime_;
  Runtime* runtime_ = nullptr;
  InputFeed feed_;
  float frameTime_;
  int inputSystem_ = 0;
  long long framesStepped_ = 0;
};

}  // namespace engine
