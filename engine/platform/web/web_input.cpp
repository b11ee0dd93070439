#include "engine/platform/web/web_input.h"

#include <emscripten/emscripten.h>

#include <cstring>

namespace engine::web {
namespace {

WebInput* g_touchInput = nullptr;

// clang-format off
// The canvas's touches with their fractional positions; the page handles
// them whole (no scrolling, zooming, or mouse events made up from them).
EM_JS(void, WebListenForTouches, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const kinds = { touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3 };
  for (const type in kinds) {
    canvas.addEventListener(type, (event) => {
      const rect = canvas.getBoundingClientRect();
      for (const touch of event.changedTouches) {
        _engine_web_touch(kinds[type], touch.identifier | 0, touch.clientX - rect.left, touch.clientY - rect.top);
      }
      event.preventDefault();
    }, { passive: false, capture: true });
  }
});
// clang-format on

}  // namespace

int ToKeyCode(const char* key) {
  struct Named {
    const char* key;
    int code;
  };
  static constexpr Named kNamed[] = {
      {"Escape", KeyCode::Escape},     {"GoBack", KeyCode::Escape},         {"BrowserBack", KeyCode::Escape},
      {"Home", KeyCode::Home},         {"ArrowUp", KeyCode::UpArrow},       {"ArrowDown", KeyCode::DownArrow},
      {"ArrowRight", KeyCode::RightArrow}, {"ArrowLeft", KeyCode::LeftArrow}, {"Enter", KeyCode::Return},
      {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},             {" ", KeyCode::Space},
  };
  for (const Named& named : kNamed) {
    if (std::strcmp(key, named.key) == 0) return named.code;
  }
  if (key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
    const int number = key[2] == '\0' ? key[1] - '0' : (key[1] - '0') * 10 + (key[2] - '0');
    if (number >= 1 && number <= 12 && (key[2] == '\0' || key[3] == '\0')) return KeyCode::F1 + number - 1;
  }
  // One printable ASCII character: its lower-case code, as the desktop reports it.
  if (key[0] > 32 && key[0] < 127 && key[1] == '\0') {
    const char c = key[0];
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
  }
  return KeyCode::None;
}

WebInput::~WebInput() {
  if (g_touchInput == this) g_touchInput = nullptr;
}

void WebInput::Listen(const char* canvas) {
  g_touchInput = this;
  WebListenForTouches(canvas);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebInput::OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebInput::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebInput::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInput::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInput::OnKey);
}

Vec2 WebInput::ToScreen(double cssX, double cssY) const {
  return Vec2(static_cast<float>(cssX) * pixelRatio_,
              static_cast<float>(screenHeight_) - static_cast<float>(cssY) * pixelRatio_);
}

void WebInput::CancelTouches() {
  feed_.CancelAllTouches();
  fingers_.ReleaseAll();
}

void WebInput::CancelEverything() {
  CancelTouches();
  for (int button = 0; button < kMouseButtonCount; ++button) {
    if (feed_.state().mouseHeld[button]) feed_.MouseUp(button);
  }
}

void WebInput::OnTouchPoint(TouchKind kind, long identifier, double cssX, double cssY) {
  // A screen that sends touches is a touch screen, whatever the page guessed at load.
  feed_.set_touchSupported(true);
  const int finger = fingers_.IdFor(identifier, kind == TouchKind::Start);
  if (finger < 0) return;
  const Vec2 position = ToScreen(cssX, cssY);
  switch (kind) {
    case TouchKind::Start: window_.TouchDown(finger, position); break;
    case TouchKind::Move: window_.TouchMove(finger, position); break;
    case TouchKind::End:
      window_.TouchUp(finger, position);
      fingers_.Release(identifier);
      break;
    case TouchKind::Cancel:
      feed_.CancelTouch(finger);
      fingers_.Release(identifier);
      break;
  }
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  input.window_.MouseMove(input.ToScreen(event->targetX, event->targetY));
  const int button = event->button == 0 ? 0 : event->button == 2 ? 1 : event->button == 1 ? 2 : -1;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && button >= 0) input.window_.MouseDown(button);
  // Releases anywhere on the page end the press that began on the canvas.
  if (type == EMSCRIPTEN_EVENT_MOUSEUP && button >= 0 && input.feed_.state().mouseHeld[button]) {
    input.window_.MouseUp(button);
  }
  // Moves and releases are heard on the whole document: a held button keeps the mouse.
  const InputState& state = input.feed_.state();
  input.feed_.set_mouseCaptured(state.mouseHeld[0] || state.mouseHeld[1] || state.mouseHeld[2]);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  const int code = ToKeyCode(event->key);
  if (code == KeyCode::None) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    if (!event->repeat) input.feed_.KeyDown(code);
  } else {
    input.feed_.KeyUp(code);
  }
  // The page keeps the browser's own keys (reload, developer tools); only the game's are taken.
  return code == KeyCode::Escape || code == KeyCode::Space || (code >= KeyCode::UpArrow && code <= KeyCode::LeftArrow);
}

}  // namespace engine::web

// A changed touch from the page's listeners.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_touch(int kind, int identifier, double cssX, double cssY) {
  if (engine::web::g_touchInput && kind >= 0 && kind <= 3) {
    engine::web::g_touchInput->OnTouchPoint(static_cast<engine::web::WebInput::TouchKind>(kind),
                                            identifier, cssX, cssY);
  }
}
