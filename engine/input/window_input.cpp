/*
 * Drops presses that start outside the viewport and shifts the other positions into game pixels
 * for the feed.
 */
#include "engine/input/window_input.h"

namespace engine {

void WindowInput::TouchDown(int fingerId, Vec2 windowPixel) {
  if (!viewport_.Contains(windowPixel)) return;
  feed_.TouchDown(fingerId, viewport_.ToGame(windowPixel));
}

void WindowInput::MouseMove(Vec2 windowPixel) {
  // MouseDown receives no position, so it tests this one.
  mouseWindowPixel_ = windowPixel;
  feed_.MouseMove(viewport_.ToGame(windowPixel));
}

void WindowInput::MouseDown(int button) {
  if (!viewport_.Contains(mouseWindowPixel_)) return;
  feed_.MouseDown(button);
}

}  // namespace engine
