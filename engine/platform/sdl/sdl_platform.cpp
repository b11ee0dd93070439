#include "engine/platform/sdl/sdl_platform.h"

#include <epoxy/gl.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/picture_device.h"
#include "engine/render/scene_renderer.h"

namespace engine::sdl {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Whole digits only, read without wrapping: 4294967312 is not 16.
  const char* const end = text.data() + text.size();
  int w = 0, h = 0;
  const auto first = std::from_chars(text.data(), end, w);
  if (first.ec != std::errc() || first.ptr == end || (*first.ptr != 'x' && *first.ptr != 'X')) return false;
  const auto second = std::from_chars(first.ptr + 1, end, h);
  if (second.ec != std::errc() || second.ptr != end) return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

SdlPlatform::SdlPlatform() : sceneRenderer_(std::make_unique<SceneRenderer>()) {}

SdlPlatform::~SdlPlatform() {
  Detach();
  CloseWindow();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

SDL_Window* CreateGlWindow(const WindowOptions& options, int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                          options.height, flags);
}

}  // namespace

bool SdlPlatform::OpenWindow(const WindowOptions& options) {
  if (!videoInitialised_) {
    // The engine reads no typed text, so X's input method needs no compose
    // table: parsing the one of a UTF-8 locale is 15-20 ms of the start.
    // None is read unless the player names one.
    const bool noComposeFile = std::getenv("XCOMPOSEFILE") == nullptr;
    if (noComposeFile) setenv("XCOMPOSEFILE", "/dev/null", 0);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (noComposeFile) unsetenv("XCOMPOSEFILE");
    if (!started) {
      Log::Warning(std::string("No display (") + SDL_GetError() + "): running headless, nothing is drawn");
      return false;
    }
    videoInitialised_ = true;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const bool autoSamples = options.msaaSamples == WindowOptions::kAutoMsaa;
  const int firstSamples = autoSamples ? 0 : options.msaaSamples;
  bool opened = CreateWindowAndContext(options, firstSamples);
  if (!opened && firstSamples > 1) opened = CreateWindowAndContext(options, 0);  // a plain window beats none
  // The renderer is known only once a context exists.
  const auto* renderer = opened ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
  const std::string rendererName = renderer ? renderer : "";
  const bool softwareRenderer = IsSoftwareRenderer(rendererName);
  if (opened && autoSamples) {
    // A GPU gets its multisampled window now, a software rasteriser keeps the plain one.
    if (!softwareRenderer) {
      CloseWindow();
      opened = CreateWindowAndContext(options, WindowOptions::kHardwareMsaa) || CreateWindowAndContext(options, 0);
    } else {
      Log::Info("Software renderer (" + rendererName + "): multisampling off, --msaa N forces it");
    }
  }
  if (!opened) {
    Log::Warning(std::string("No GLES 3 window (") + SDL_GetError() + "): running headless, nothing is drawn");
    CloseWindow();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  framePeriod_ = 0.0f;
  if (options.vsync) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int hertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    framePeriod_ = 1.0f / static_cast<float>(hertz > 0 ? hertz : 60);
  }
  device_ = std::make_unique<gl::GlDevice>();
  // A first frame drawn in memory waits for no program: the UI's is compiled at the second.
  if (!device_->Initialise(!options.firstFrameInMemory)) {
    Log::Warning("The GL renderer could not start: running headless, nothing is drawn");
    CloseWindow();
    return false;
  }
  safeArea_ = options.safeArea;
  nextFrameInMemory_ = options.firstFrameInMemory;
  UpdateDrawableSize();
  Log::Info("Window of " + std::to_string(drawableWidth_) + " x " + std::to_string(drawableHeight_) +
            " pixels, drawn by " + (rendererName.empty() ? std::string("an unnamed renderer") : rendererName));
  ApplySceneScale(options);
  // Synthesised finger events also tell the input a touch screen is there.
  translator_.feed().set_touchSupported(SDL_GetNumTouchDevices() > 0);
  // Without a display SDL may fall back to drawing offscreen: fine for
  // screenshots, but the player should know why no window appeared.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    Log::Warning("No display: drawing offscreen with SDL's \"" + driver + "\" driver, nothing is shown");
  }
  return true;
}

void SdlPlatform::ApplySceneScale(const WindowOptions& options) {
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  // A multisampled screen cannot take the scaled picture's blit.
  device_->SetSceneScale(sampleBuffers != 0 ? 1.0f : options.sceneScale);
  if (device_->sceneScale() < 1.0f) {
    Log::Info("3D drawn at " + std::to_string(static_cast<int>(device_->sceneScale() * 100.0f + 0.5f)) +
              "% of the window, the UI at full size");
  }
}

bool IsSoftwareRenderer(const std::string& glRenderer) {
  return glRenderer.find("llvmpipe") != std::string::npos || glRenderer.find("softpipe") != std::string::npos;
}

bool SdlPlatform::CreateWindowAndContext(const WindowOptions& options, int samples) {
  window_ = CreateGlWindow(options, samples);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (window_ && context_) {
    SDL_GL_MakeCurrent(window_, context_);
    return true;
  }
  CloseWindow();
  return false;
}

void SdlPlatform::CloseWindow() {
  device_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void SdlPlatform::UpdateDrawableSize() {
  if (!window_) return;
  int w = 0, h = 0, windowW = 0, windowH = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &windowW, &windowH);
  drawableWidth_ = std::max(1, w);
  drawableHeight_ = std::max(1, h);
  pixelScale_ = windowW > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowW) : 1.0f;
  viewport_ = FitGameViewport(drawableWidth_, drawableHeight_, safeArea_);
  translator_.set_viewport(viewport_);
  if (device_) device_->SetScreenPlacement(viewport_.x, viewport_.y, drawableWidth_, drawableHeight_);
}

void SdlPlatform::FollowMouseCapture(const SDL_Event& event) {
  if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return;
  if (event.button.which == SDL_TOUCH_MOUSEID) return;
  const bool held = (SDL_GetMouseState(nullptr, nullptr) & (SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK)) != 0;
  const bool capture = event.type == SDL_MOUSEBUTTONDOWN || held;
  const bool captured = SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE) == 0 && capture;
  translator_.feed().set_mouseCaptured(captured);
}

void SdlPlatform::PollEvents() {
  if (!videoInitialised_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
    translator_.Handle(event, drawableWidth_, drawableHeight_, pixelScale_);
    FollowMouseCapture(event);
  }
}

void SdlPlatform::RenderScenes() {
  if (!device_) return;
  lastFrameInMemory_ = nextFrameInMemory_ && RenderInMemory();
  nextFrameInMemory_ = false;
  if (!lastFrameInMemory_) sceneRenderer_->Render(*device_, viewport_.width, viewport_.height);
}

bool SdlPlatform::RenderInMemory() {
  const bool bgra = device_->PicturesInBgra();
  PictureDevice picture(bgra);
  // Painted once the window's clear is under way: the GPU's threads clear
  // while this one paints.
  picture.PaintLater();
  sceneRenderer_->Render(picture, viewport_.width, viewport_.height);
  // Anything it could not draw, and the GPU draws the frame after all.
  if (!picture.complete() || !device_->ClearForPicture(picture.width(), picture.height(), picture.background())) {
    return false;
  }
  picture.Paint();
  return device_->ShowPicture(picture.region(), picture.pixels(), bgra);
}

void SdlPlatform::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlPlatform::WaitForGpu() {
  if (device_) glFinish();
}

std::vector<uint8_t> SdlPlatform::ReadPixels() const {
  if (!device_) return {};
  return device_->ReadScreen(drawableWidth_, drawableHeight_);
}

void SdlPlatform::Attach(Runtime& runtime) {
  Detach();
  runtime_ = &runtime;
  runtime.SetViewport(viewport_);
  inputSystem_ = runtime.AddSystem(FrameStage::Input, [this](Runtime& r) {
    r.SetViewport(viewport_);
    if (translator_.TakeQuitRequest()) r.quitRequested = true;
    Input::Commit(translator_.feed().state());
  });
  renderSystem_ = runtime.AddSystem(FrameStage::Render, [this](Runtime&) { RenderScenes(); });
}

void SdlPlatform::Detach() {
  if (!runtime_) return;
  runtime_->RemoveSystem(inputSystem_);
  runtime_->RemoveSystem(renderSystem_);
  runtime_ = nullptr;
  Input::Reset();
}

void RunLoop(Runtime& runtime, SdlPlatform& platform, const LoopOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; options.maxFrames < 0 || frame < options.maxFrames; ++frame) {
    platform.PollEvents();
    const auto now = Clock::now();
    float elapsed = std::chrono::duration<float>(now - last).count();
    last = now;
    if (options.fixedFrameTime > 0.0f) elapsed = options.fixedFrameTime;
    runtime.Frame(elapsed);
    platform.EndInputFrame(elapsed);
    if (options.beforePresent) options.beforePresent(frame);
    if (platform.hasWindow()) platform.Present();
    if (options.afterPresent) options.afterPresent(frame);
    if (platform.hasWindow()) {
      // A swap that does not wait for the display (a virtual X server, some
      // software GL) would spin frames far faster than any screen shows
      // them and than a mouse reports: most frames would see the pointer
      // resting, and a swipe would read as a finger that stopped. Such
      // frames wait out the display's period; a swap that waited is past it.
      if (options.fixedFrameTime <= 0.0f && platform.framePeriod() > 0.0f) {
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<float>(0.95f * platform.framePeriod())));
      }
    } else if (options.fixedFrameTime <= 0.0f) {
      std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    }
    if (runtime.quitRequested || runtime.quitting) break;
  }
}

}  // namespace engine::sdl
