#include "engine/platform/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/web/web_audio_device.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/scene_renderer.h"

namespace engine::web {
namespace {

// The longest step one animation frame may take: after a stall (a slow
// device, a debugger) the game slows down rather than jumping ahead.
constexpr float kLongestFrame = 0.1f;

// clang-format off
EM_JS(void, WebWatchBackButton, (), {
  // One extra history entry: the browser's back (or a phone's back gesture)
  // lands on it and is the game's back key; the entry is put back each time.
  // A reload starts on that entry already, and another on top of it would
  // leave the page two backs further away each time.
  if (!(history.state && history.state.darts)) history.pushState({ darts: true }, "");
  window.addEventListener('popstate', () => {
    history.pushState({ darts: true }, "");
    _engine_web_back();
  });
});

// Back on the first screen: the page before the game's own two entries. With
// none there (a tab opened on the game) the browser stays, and so does the game.
EM_JS(void, WebLeavePage, (), {
  history.go(-2);
});

// The notch's insets in CSS pixels, left, top, right, bottom (the page puts
// env(safe-area-inset-*) into custom properties).
EM_JS(void, WebSafeAreaInsets, (float* out), {
  const style = getComputedStyle(document.documentElement);
  const names = ["--safe-left", "--safe-top", "--safe-right", "--safe-bottom"];
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(style.getPropertyValue(names[i])) || 0;
});

EM_JS(void, WebReportStartFailure, (const char* reason), {
  if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(reason));
});

EM_JS(void, WebReportNoWebGl2, (), {
  if (Module.onNoWebGl2) Module.onNoWebGl2();
});

EM_JS(void, WebReportGraphicsGone, (), {
  if (Module.onGraphicsGone) Module.onGraphicsGone();
});
// clang-format on

WebInput* g_input = nullptr;

}  // namespace

WebPlatform::WebPlatform(const char* canvasSelector)
    : canvas_(canvasSelector), sceneRenderer_(std::make_unique<SceneRenderer>()) {}

WebPlatform::~WebPlatform() {
  if (g_input == &input_) g_input = nullptr;
  device_.reset();
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebPlatform::OpenCanvas() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // A phone's screen is dense enough that edges stay clean without it, and
  // fill rate is what a phone's GPU runs short of first.
  attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
  context_ = emscripten_webgl_create_context(canvas_, &attributes);
  if (context_ <= 0) {
    Log::Error("This browser has no WebGL 2: the game cannot draw");
    WebReportNoWebGl2();
    context_ = 0;
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  if (!StartRenderer()) {
    Log::Error("The GL renderer could not start on WebGL 2");
    WebReportNoWebGl2();
    return false;
  }
  FollowCanvasSize();
  g_input = &input_;
  input_.Listen(canvas_);
  WebWatchBackButton();
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPlatform::OnVisibility);
  emscripten_set_webglcontextlost_callback(canvas_, this, EM_TRUE, &WebPlatform::OnContextLost);
  emscripten_set_webglcontextrestored_callback(canvas_, this, EM_TRUE, &WebPlatform::OnContextRestored);
  // A phone's page reports touch points before the first touch arrives.
  input_.feed().set_touchSupported(EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0);
  return true;
}

bool WebPlatform::StartRenderer() {
  device_ = std::make_unique<gl::GlDevice>();
  if (!device_->Initialise()) {
    device_.reset();
    return false;
  }
  device_->SetClearsWindowEachFrame(true);
  device_->SetScreenPlacement(viewport_.x, viewport_.y, width_, height_);
  return true;
}

EM_BOOL WebPlatform::OnContextLost(int, const void*, void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  // The game holds still, as on a hidden page, until the browser gives the
  // context back; fingers lifted meanwhile are never seen.
  platform.contextLost_ = true;
  platform.input_.CancelEverything();
  // Every buffer, texture and program died with the context. Let go of them
  // now, while GL calls on it are quietly ignored (on the restored context
  // each delete would be an error); a new scene renderer forgets the kept
  // pictures that went with them.
  platform.device_.reset();
  platform.sceneRenderer_ = std::make_unique<SceneRenderer>();
  // True: the browser is asked to restore the context.
  return EM_TRUE;
}

EM_BOOL WebPlatform::OnContextRestored(int, const void*, void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  emscripten_webgl_make_context_current(platform.context_);
  // A new device uploads everything again from the meshes and textures the game still holds.
  if (!platform.StartRenderer()) {
    Log::Error("The GL renderer could not start again on the restored WebGL 2 context");
    WebReportGraphicsGone();
    return EM_TRUE;
  }
  platform.contextLost_ = false;
  platform.resumed_ = true;
  Log::Warning("The browser restored the graphics; the game goes on");
  return EM_TRUE;
}

void WebPlatform::FollowCanvasSize() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(canvas_, &cssWidth, &cssHeight);
  pixelRatio_ = static_cast<float>(emscripten_get_device_pixel_ratio());
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio_)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio_)));
  if (width != width_ || height != height_) {
    // A finger held through a turn of the phone would jump across the game:
    // a held dart would fly off with the jump as its swipe. It goes back to
    // the hand instead.
    input_.CancelTouches();
    emscripten_set_canvas_element_size(canvas_, width, height);
    width_ = width;
    height_ = height;
    // A notch moves only when the page turns, which changes its size too.
    float css[4] = {};
    WebSafeAreaInsets(css);
    const Insets insets{css[0] * pixelRatio_, css[1] * pixelRatio_, css[2] * pixelRatio_, css[3] * pixelRatio_};
    viewport_ = FitGameViewport(width_, height_, insets);
    input_.set_viewport(viewport_);
    if (device_) device_->SetScreenPlacement(viewport_.x, viewport_.y, width_, height_);
  }
  input_.SetScreen(height_, pixelRatio_);
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  const bool visible = !event->hidden;
  if (visible == platform.visible_) return EM_FALSE;
  platform.visible_ = visible;
  WebAudioDevice::SetPageVisible(visible);
  if (!visible) {
    // Fingers on a hidden page never lift where the game can see it.
    platform.input_.CancelEverything();
  } else {
    platform.resumed_ = true;
  }
  return EM_FALSE;
}

void WebPlatform::Attach(Runtime& runtime) {
  runtime_ = &runtime;
  runtime.leaveHandler = [] { WebLeavePage(); };
  runtime.SetViewport(viewport_);
  runtime.AddSystem(FrameStage::Input, [this](Runtime& r) {
    r.SetViewport(viewport_);
    Input::Commit(input_.feed().state());
  });
  runtime.AddSystem(FrameStage::Render, [this](Runtime&) {
    if (device_) sceneRenderer_->Render(*device_, viewport_.width, viewport_.height);
  });
}

void WebPlatform::RunMainLoop(Runtime& runtime, std::function<void()> afterFrame) {
  runtime_ = &runtime;
  afterFrame_ = std::move(afterFrame);
  lastFrameMs_ = emscripten_get_now();
  // 0: the browser's own animation-frame rate. Returns to the caller's caller
  // at once; the page drives the frames from now on.
  emscripten_set_main_loop_arg(&WebPlatform::Tick, this, 0, EM_FALSE);
}

void WebPlatform::Tick(void* self) { static_cast<WebPlatform*>(self)->Step(); }

void WebPlatform::ShowStartFailure(const std::string& reason) { WebReportStartFailure(reason.c_str()); }

double WebPlatform::PageTimeMs() { return emscripten_get_now(); }

const SceneRenderer& WebPlatform::sceneRenderer() const { return *sceneRenderer_; }

void WebPlatform::HoldFrames(bool held) {
  held_ = held;
  if (!held) resumed_ = true;
}

void WebPlatform::StepFixed(float seconds) {
  if (runtime_ && !contextLost_) RunFrame(seconds, emscripten_get_now());
}

void WebPlatform::Step() {
  if (!visible_ || held_ || contextLost_) return;
  const double now = emscripten_get_now();
  if (standIn_ && standIn_()) {
    lastFrameMs_ = now;
    return;
  }
  float elapsed = static_cast<float>((now - lastFrameMs_) / 1000.0);
  // Coming back to the page is a pause that is over, not time that passed in the game.
  if (resumed_) {
    elapsed = 1.0f / 60.0f;
    resumed_ = false;
  }
  RunFrame(std::clamp(elapsed, 0.0f, kLongestFrame), now);
}

void WebPlatform::RunFrame(float elapsed, double startMs) {
  lastFrameMs_ = startMs;
  FollowCanvasSize();
  runtime_->Frame(elapsed);
  input_.feed().EndFrame(elapsed);
  workMs_ = emscripten_get_now() - startMs;
  ++frames_;
  if (afterFrame_) afterFrame_();
}

}  // namespace engine::web

// The page's back button, through the history entry.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_back() {
  if (engine::web::g_input) engine::web::g_input->PressBack();
}
