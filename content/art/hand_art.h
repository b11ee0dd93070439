#pragma once
// The hand of the first-throw guide: a cartoon right hand seen from its back,
// the index finger pointing up the screen and the other fingers curled, drawn
// once per run from a few rounded shapes. Its touch point is the fingertip,
// kHandTip of the picture's size from its bottom-left corner.

#include "engine/math/math.h"
#include "engine/ui/sprite.h"

namespace Ovrant::Darts::Art {

// The picture's width to height (2 : 3).
inline constexpr float kHandAspect = 2.0f / 3.0f;
// Where the fingertip is, as a fraction of the picture's width and height.
inline const engine::Vec2 kHandTip{0.5f, 0.93f};

engine::SpritePtr GuideHandSprite();

}  // namespace Ovrant::Darts::Art
