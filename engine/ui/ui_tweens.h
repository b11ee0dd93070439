#pragma once
// Tweens of UI values: fades of groups and graphics, colours, fill amounts.
// Each is linked to its component (it dies with it) and targeted at it
// (KillTweensOf). A null component gives an inactive tween and an error line.

#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

Tween TweenFade(CanvasGroup* group, float alpha, float duration);
Tween TweenFade(Graphic* graphic, float alpha, float duration);
Tween TweenColor(Graphic* graphic, Color color, float duration);
Tween TweenFillAmount(Image* image, float amount, float duration);

}  // namespace engine
