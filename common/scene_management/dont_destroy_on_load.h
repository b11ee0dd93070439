#pragma once
// Keeps its scene object (with the whole tree it belongs to) alive across
// single-mode scene loads.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Ovrant::Common {

class DontDestroyOnLoad : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(DontDestroyOnLoad)
  void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

}  // namespace Ovrant::Common
