#pragma once
// Making tweens on the default manager: values through getters and setters,
// and the transform moves, turns and scales. Transform tweens are linked to
// their transform (they die with it) and targeted at it (KillTweensOf).

#include <functional>
#include <string_view>

#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;
class RectTransform;

Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration);
Tween TweenVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                float duration);
Tween TweenVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                float duration);
Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration);
// Only the alpha of a colour, the other channels left as they are.
Tween TweenAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                 float duration);
// To euler angles in degrees, each axis the shorter way round.
Tween TweenEuler(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 endEuler,
                 float duration);
Tween TweenRotation(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end,
                    float duration);

Tween DelayedCall(float delay, std::function<void()> callback);
Sequence NewSequence();

int KillTweens(std::string_view id, bool complete = false);
int KillTweensOf(const void* target, bool complete = false);
// Holds the tweens tagged `id` where they stand, or lets them go on.
int PauseTweens(std::string_view id);
int PlayTweens(std::string_view id);

// Transforms. A null transform gives an inactive tween and an error line.
Tween TweenMove(Transform* transform, Vec3 worldPosition, float duration);
Tween TweenLocalMove(Transform* transform, Vec3 localPosition, float duration);
Tween TweenLocalMoveX(Transform* transform, float x, float duration);
Tween TweenLocalMoveY(Transform* transform, float y, float duration);
Tween TweenLocalMoveZ(Transform* transform, float z, float duration);
Tween TweenScale(Transform* transform, Vec3 localScale, float duration);
Tween TweenScale(Transform* transform, float uniformScale, float duration);
// World rotation to euler angles, each axis the shorter way.
Tween TweenRotate(Transform* transform, Vec3 eulerDegrees, float duration);
Tween TweenLocalRotate(Transform* transform, Vec3 eulerDegrees, float duration);
// World rotation along the shorter arc.
Tween TweenRotateQuaternion(Transform* transform, Quat rotation, float duration);

// UI rectangles: anchored positions (whole, or one axis with the other left
// as it is at every step) and sizes.
Tween TweenAnchorPos(RectTransform* rect, Vec2 anchoredPosition, float duration);
Tween TweenAnchorPosX(RectTransform* rect, float x, float duration);
Tween TweenAnchorPosY(RectTransform* rect, float y, float duration);
Tween TweenSizeDelta(RectTransform* rect, Vec2 sizeDelta, float duration);

}  // namespace engine
