#pragma once
// The browser backend: a WebGL 2 context on the page's canvas for the GLES 3
// renderer, the canvas kept at its size in device pixels (resize, rotation,
// zoom), the page's events as engine input, page hide and show as the
// application's pause and return, and the frame loop on the browser's
// animation frames.

#include <emscripten/html5.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/viewport.h"
#include "engine/platform/web/web_input.h"

namespace engine {
class Runtime;
class SceneRenderer;
namespace gl {
class GlDevice;
}
}  // namespace engine

namespace engine::web {

class WebPlatform {
 public:
  explicit WebPlatform(const char* canvasSelector = "#canvas");
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Creates the WebGL 2 context and the renderer. False when the browser has
  // no WebGL 2 (the reason is logged and the page told).
  bool OpenCanvas();

  // The canvas in device pixels, and the game's screen inside it.
  int width() const { return width_; }
  int height() const { return height_; }
  const GameViewport& viewport() const { return viewport_; }
  float pixelRatio() const { return pixelRatio_; }
  // False while the page is hidden; no frames run then.
  bool visible() const { return visible_; }
  long long frameCount() const { return frames_; }
  // Puts `reason` on the page in place of the game (it cannot start).
  static void ShowStartFailure(const std::string& reason);
  // Milliseconds since the page's navigation began (performance.now()).
  static double PageTimeMs();
  // Milliseconds the last frame's update and draw calls took on the main thread.
  double lastFrameMs() const { return workMs_; }
  const SceneRenderer& sceneRenderer() const;

  // Screen size and committed input at the start of each frame, the scene
  // render in the render stage.
  void Attach(Runtime& runtime);

  // Runs the runtime on the browser's animation frames; returns at once and
  // the page keeps running. `afterFrame` is called after each drawn frame.
  void RunMainLoop(Runtime& runtime, std::function<void()> afterFrame = {});

  // While held, animation frames run nothing and StepFixed runs one frame of
  // a fixed length: a script (a browser test) then decides exactly which
  // events each frame sees, whatever the machine's frame rate.
  void HoldFrames(bool held);
  void StepFixed(float seconds);

  // Asked at the start of each animation frame (not StepFixed's). True: it
  // drew this frame itself (a benchmark's yardstick) and the game's frame
  // waits for the next one, its clock not counting the frame it lost.
  void SetStandIn(std::function<bool()> standIn) { standIn_ = std::move(standIn); }

 private:
  static void Tick(void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
  static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);
  // The GL device on the current context, placed in the canvas; false if it cannot start.
  bool StartRenderer();
  void FollowCanvasSize();
  void Step();
  void RunFrame(float elapsed, double startMs);

  const char* canvas_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<gl::GlDevice> device_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;
  WebInput input_;
  Runtime* runtime_ = nullptr;
  std::function<void()> afterFrame_;
  std::function<bool()> standIn_;
  int width_ = 1;
  int height_ = 1;
  GameViewport viewport_;
  float pixelRatio_ = 1.0f;
  bool visible_ = true;
  bool contextLost_ = false;  // the browser took the WebGL context away; no frames run
  bool held_ = false;
  bool resumed_ = false;  // the next frame follows a hidden spell: its clock starts afresh
  double lastFrameMs_ = 0.0;
  double workMs_ = 0.0;
  long long frames_ = 0;
};

}  // namespace engine::web
