#pragma once
// Events from a window that shows the game in a viewport, in window pixels
// from the bottom-left, handed to an input feed in the game's screen
// pixels. A touch or a press that begins outside the game (on the bars of a
// boxed window) is ignored with everything that follows it; a pointer that
// began inside keeps reporting wherever it goes. Backends share it, so the
// desktop and the browser treat the bars alike.

#include "engine/core/viewport.h"
#include "engine/input/input_feed.h"

namespace engine {

class WindowInput {
 public:
  explicit WindowInput(InputFeed& feed) : feed_(feed) {}

  void set_viewport(const GameViewport& viewport) { viewport_ = viewport; }
  const GameViewport& viewport() const { return viewport_; }

  void TouchDown(int fingerId, Vec2 windowPixel);
  void TouchMove(int fingerId, Vec2 windowPixel) { feed_.TouchMove(fingerId, viewport_.ToGame(windowPixel)); }
  void TouchUp(int fingerId, Vec2 windowPixel) { feed_.TouchUp(fingerId, viewport_.ToGame(windowPixel)); }

  void MouseMove(Vec2 windowPixel);
  // Ignored while the pointer is outside the game.
  void MouseDown(int button);
  void MouseUp(int button) { feed_.MouseUp(button); }

 private:
  InputFeed& feed_;
  GameViewport viewport_;
  Vec2 mouseWindowPixel_{0.0f};
};

}  // namespace engine
