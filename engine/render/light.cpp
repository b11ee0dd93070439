/*
 * Sets the starting ambient light, a dim grey leaning towards blue.
 */
#include "engine/render/light.h"

namespace engine {

Color RenderSettings::ambientLight{0.2f, 0.2f, 0.22f, 1.0f};

}  // namespace engine
