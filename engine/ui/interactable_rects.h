#pragma once
// The controls a player could press right now, with where they are on the
// screen: for layout checks at every screen shape, and for drivers (a
// browser test, a tool) that need to know where to tap.

#include <string>
#include <vector>

#include "engine/core/rect_transform.h"

namespace engine {

struct InteractableRect {
  // The object right under the root canvas that holds the control: the
  // window (e.g. "MainUIScene") for windows kept by a window manager.
  std::string group;
  std::string name;   // the control's object
  std::string label;  // the first text below it, or empty
  // Axis-aligned bounds in screen pixels from the bottom-left.
  Rect rect;
};

// Selectables that are active, interactable (their groups included), let
// touches reach them, are not faded out and overlap the screen, in the
// drawing order of their canvases (the last is on top).
void FindVisibleInteractables(std::vector<InteractableRect>& out);

// The same as JSON: {"screen":{"width","height","x","y","windowWidth",
// "windowHeight","safe":{"left","top","right","bottom"}},"controls":[{"group",
// "name","label","x","y","width","height"}]}, rectangles in screen pixels from
// the bottom-left; screen x/y place the screen in its window.
std::string VisibleInteractablesJson();

}  // namespace engine
