#pragma once
// Turns SDL's events into the engine's input feed: touches with small finger
// ids, pixels of the game's screen from the bottom-left, the mouse, and keys
// with the engine's key codes (Escape and the back key are 27, Home is 278).
// Touches and presses on the bars of a boxed window are ignored. A finger
// event tells it the device has a touch screen.

#include <SDL.h>

#include "engine/input/finger_ids.h"
#include "engine/input/input_feed.h"
#include "engine/input/window_input.h"

namespace engine::sdl {

// The engine key code of an SDL key, or KeyCode::None for keys the engine does not name.
int ToKeyCode(SDL_Keycode key);

class InputTranslator {
 public:
  // `pixelScale` converts window coordinates into drawable pixels.
  void Handle(const SDL_Event& event, int drawableWidth, int drawableHeight, float pixelScale);

  InputFeed& feed() { return feed_; }
  const InputFeed& feed() const { return feed_; }
  // Where the game sits in the drawable (the whole of it unless set).
  void set_viewport(const GameViewport& viewport) { window_.set_viewport(viewport); }
  // The window was closed (or the system asked the app to quit) since the last call.
  bool TakeQuitRequest();

 private:
  // Every touch ends as cancelled; the fingers' later moves and lifts are ignored.
  void CancelTouches();

  InputFeed feed_;
  WindowInput window_{feed_};
  FingerIds fingers_{feed_};
  bool quitRequested_ = false;
};

}  // namespace engine::sdl
