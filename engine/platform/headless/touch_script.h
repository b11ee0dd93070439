#pragma once
// Synthesised gestures for end-to-end tests and tools: each drives the
// backend's frames itself, so the touch arrives as a finger would give it.

#include "engine/math/math.h"

namespace engine {

class GameObject;
class HeadlessBackend;

// Down in one frame, up `holdFrames` frames later at the same place.
void Tap(HeadlessBackend& backend, Vec2 position, int fingerId = 0, int holdFrames = 1);

// Down at `from` in the first frame, then `moveFrames` frames moving in equal
// steps to `to`, then up at `to` in the frame after. The touch is Moved in
// every moving frame.
void Swipe(HeadlessBackend& backend, Vec2 from, Vec2 to, int moveFrames, int fingerId = 0);

// The screen point at the centre of a UI element's rectangle; false (with
// an error line) for an object without a rect transform.
bool ScreenCentreOf(const GameObject& element, Vec2& point);

// Taps the centre of a UI element (e.g. a button found by name). False when
// the element has no rectangle, in which case no frame runs.
bool TapOn(HeadlessBackend& backend, const GameObject& element, int fingerId = 0);

// Mouse click with the left button at a point: down, `holdFrames` frames, up.
void Click(HeadlessBackend& backend, Vec2 position, int holdFrames = 1);

}  // namespace engine
