#pragma once
// The desktop backend: an SDL window with a GLES 3.0 context, its events,
// and the frame loop at the display's rate. Without a display it reports so
// once and the game runs headless.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_input.h"

namespace engine {
class Runtime;
class SceneRenderer;
namespace gl {
class GlDevice;
}
}  // namespace engine

namespace engine::sdl {

struct WindowOptions {
  std::string title = "Darts";
  int width = 540;  // portrait, half the UI's 1080 x 1920 design size
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // for offscreen captures
  // Multisample count; kAutoMsaa picks 4 on a GPU and none on a software
  // rasteriser, where every extra sample is paid for in full.
  int msaaSamples = kAutoMsaa;
  static constexpr int kAutoMsaa = -1;
  static constexpr int kHardwareMsaa = 4;
  // Size of the 3D picture against the window's (the UI is always full
  // size). Below 1 it is stretched up with one blit; on llvmpipe that blit
  // costs more than the smaller picture saves, so 1 stays the default.
  float sceneScale = 1.0f;
  // The window's unsafe edges in drawable pixels. A desktop has no notch:
  // this stands in for one, to try layouts against (--safe-area).
  Insets safeArea;
  // The first frame drawn in memory and copied to the window when it is
  // flat UI only (the boot logos): it then waits for no shader compile.
  bool firstFrameInMemory = false;
};

// True for Mesa's CPU renderers (llvmpipe, softpipe), named by GL_RENDERER.
bool IsSoftwareRenderer(const std::string& glRenderer);

// Parses "WxH" (e.g. "1080x1920"); false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the window and its GL context. False when there is no display or
  // no GLES 3 context; the reason is logged once.
  bool OpenWindow(const WindowOptions& options);
  bool hasWindow() const { return window_ != nullptr; }
  // Seconds between two pictures of the window's display (60 Hz when it
  // does not say); with vsync off, 0: frames run as fast as they draw.
  float framePeriod() const { return framePeriod_; }
  void CloseWindow();

  // Drawable size in pixels: the window, of which the game's screen is
  // all or, for a shape the game does not suit, the middle (viewport()).
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  const GameViewport& viewport() const { return viewport_; }

  // Reads SDL's pending events into the input of the frame to come. While a
  // mouse button is held the window keeps the mouse, so a drag that leaves
  // the window is followed to its release.
  void PollEvents();
  // After a frame has run: ends what ended, ages the touches.
  void EndInputFrame(float frameTime) { translator_.feed().EndFrame(frameTime); }
  InputTranslator& translator() { return translator_; }

  // Draws the loaded scenes with the GL device (no-op without a window).
  void RenderScenes();
  // Whether the last frame drawn was drawn in memory (firstFrameInMemory).
  bool lastFrameInMemory() const { return lastFrameInMemory_; }
  void Present();
  // Blocks until the GPU has finished the frame (for timing).
  void WaitForGpu();
  // The last rendered picture, RGBA, bottom row first.
  std::vector<uint8_t> ReadPixels() const;

  SceneRenderer& sceneRenderer() { return *sceneRenderer_; }
  gl::GlDevice* device() { return device_.get(); }

  // Hooks this platform into the runtime: screen size and committed input at
  // the start of each frame, the scene render in the render stage.
  void Attach(Runtime& runtime);
  void Detach();

 private:
  void UpdateDrawableSize();
  bool RenderInMemory();
  void FollowMouseCapture(const SDL_Event& event);
  bool CreateWindowAndContext(const WindowOptions& options, int samples);
  void ApplySceneScale(const WindowOptions& options);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<gl::GlDevice> device_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;
  InputTranslator translator_;
  int drawableWidth_ = 540;
  int drawableHeight_ = 960;
  float pixelScale_ = 1.0f;
  float framePeriod_ = 0.0f;
  Insets safeArea_;
  GameViewport viewport_;
  bool videoInitialised_ = false;
  bool nextFrameInMemory_ = false;
  bool lastFrameInMemory_ = false;
  Runtime* runtime_ = nullptr;
  int inputSystem_ = 0;
  int renderSystem_ = 0;
};

struct LoopOptions {
  int maxFrames = -1;              // stop after this many frames (-1: until quit)
  float fixedFrameTime = 0.0f;     // > 0: step the game by this much each frame instead of the clock
  // Called after each frame is drawn and before it is shown (screenshots read the picture here).
  std::function<void(int frame)> beforePresent;
  // Called once each frame is on screen (after the swap; without a window,
  // once the frame has run).
  std::function<void(int frame)> afterPresent;
};

// Runs frames until the player quits (or maxFrames). Without a window it
// steps the game at 60 frames a second of real time, with nothing drawn.
void RunLoop(Runtime& runtime, SdlPlatform& platform, const LoopOptions& options);

}  // namespace engine::sdl
