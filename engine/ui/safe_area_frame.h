#pragma once
// Keeps a UI element over the part of its canvas a layout may use: the
// screen less its unsafe edges (a notch, rounded corners), no larger than
// `maxSize` and centred in what is left. Windows put their controls inside
// one, their backgrounds outside it, so that backgrounds reach the edges
// while nothing to read or press hides under a notch.
//
// The element's parent must cover its root canvas (the usual stretched
// window and panel); the frame follows that parent when it slides.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class SafeAreaFrame : public Behaviour {
 public:
  SafeAreaFrame() = default;
  SafeAreaFrame(const SafeAreaFrame& other) = default;
  ~SafeAreaFrame() override;
  ENGINE_CLONEABLE(SafeAreaFrame)

  // Largest size in canvas units along each axis; 0 leaves that axis free.
  Vec2 maxSize{0.0f, 0.0f};

  // Places the element for the current screen and its safe area; lays out
  // what is below it again when that moved it.
  void Apply();
  // Apply for every enabled frame (the UI layout pass calls it each frame).
  static void ApplyAll();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
