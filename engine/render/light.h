#pragma once
// Lights for the simple lighting model, and the scene-wide ambient light.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
 public:
  Light() = default;
  ENGINE_CLONEABLE(Light)

  LightType type = LightType::Directional;
  Color color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;       // point and spot: where the light has faded out
  float spotAngle = 30.0f;   // spot: full cone angle in degrees
  uint32_t cullingMask = 0xFFFFFFFFu;
};

// Shared by every camera: the light that reaches surfaces from all around.
struct RenderSettings {
  static Color ambientLight;
};

}  // namespace engine
