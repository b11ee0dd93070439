#pragma once
// Turns the device's back key (Escape) and the Home key into ON_BACK_PRESSED
// on the signal bus. A press within half a second of an accepted one is
// ignored.

#include "engine/core/component.h"

namespace Ovrant::Common::Input {

class BackListener : public engine::Behaviour {
 public:
  BackListener() = default;
  BackListener(const BackListener& other) = default;
  ENGINE_CLONEABLE(BackListener)

  static constexpr float ACCEPT_INTERVAL = 0.5f;
  static constexpr float COUNT_CAP = 10.0f;

  // Seconds since the last accepted press (capped).
  float count = 0.0f;

  void Update() override;
};

}  // namespace Ovrant::Common::Input
