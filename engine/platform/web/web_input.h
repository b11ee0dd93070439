#pragma once
// Turns the browser's touch, mouse and key events (emscripten's html5 API)
// into the engine's input feed: touches with small finger ids and their
// phases, the mouse, keys with the engine's key codes. Positions arrive in
// CSS pixels from the canvas's top-left, become device pixels of the window
// from the bottom-left, and reach the game through its viewport (taps on the
// bars beside a boxed game are ignored). Touches come from the page's own
// listeners with their fractions of a CSS pixel: emscripten's whole CSS
// pixels are several device pixels on a phone, a swipe's length then off by
// one of them.

#include <emscripten/html5.h>


#include "engine/input/finger_ids.h"
#include "engine/input/input_feed.h"
#include "engine/input/window_input.h"

namespace engine::web {

// The engine key code of a KeyboardEvent.key ("Escape", "a", "ArrowUp"), or KeyCode::None.
int ToKeyCode(const char* key);

class WebInput {
 public:
  WebInput() = default;
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;
  ~WebInput();

  // Listens on the canvas named by `canvasSelector` (touches, mouse presses)
  // and on the document (mouse moves and releases, so a drag that leaves the
  // canvas is followed to its release; keys).
  void Listen(const char* canvasSelector);

  // The canvas's size in device pixels and the device pixels per CSS pixel.
  void SetScreen(int height, float pixelRatio) {
    screenHeight_ = height;
    pixelRatio_ = pixelRatio;
  }

  void set_viewport(const GameViewport& viewport) { window_.set_viewport(viewport); }

  // The browser's back button or the system's back gesture: the back key.
  void PressBack() { feed_.KeyPress(KeyCode::Escape); }
  // Every touch ends as cancelled; the fingers' later moves and lifts are
  // ignored. The page turned or resized: a finger held through it no longer
  // points where it did.
  void CancelTouches();
  // The page went out of sight: every touch ends as cancelled, nothing stays held.
  void CancelEverything();

  enum class TouchKind { Start, Move, End, Cancel };
  // One changed touch of a page touch event, at CSS pixels from the canvas's top-left.
  void OnTouchPoint(TouchKind kind, long identifier, double cssX, double cssY);

  InputFeed& feed() { return feed_; }

 private:
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);

  Vec2 ToScreen(double cssX, double cssY) const;

  InputFeed feed_;
  WindowInput window_{feed_};
  int screenHeight_ = 1;
  float pixelRatio_ = 1.0f;
  FingerIds fingers_{feed_};
};

}  // namespace engine::web
