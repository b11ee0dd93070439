/*
 * Builds tweens on the process-wide manager and returns their handles. The value helpers move the
 * caller's getter and setter straight into the manager. The transform helpers first reject a null
 * pointer, then wrap the raw pointer in two lambdas, one reading the property and one writing it,
 * and finally link and target the new tween to that transform. The lambdas outlive the call that
 * made them, so that link is what ends the tween before its pointer goes stale. No state is kept
 * here.
 */
#include "engine/tween/tweens.h"

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TweenManager& Manager() { return TweenManager::Default(); }

// Callers must run this before building their lambdas and return an empty Tween on false.
// RectTransform helpers share it, since a RectTransform pointer converts to its Transform base.
bool CheckTransform(const Transform* transform) {
  if (transform) return true;
  Log::Error("Tween: no transform to tween");
  return false;
}

// Dereferences the pointer, so it must already have passed CheckTransform. A rect arrives here as
// its Transform base, so that base address is what gets stored as the target.
Tween OnTransform(Tween tween, Transform* transform) {
  return tween.SetLink(*transform).SetTarget(transform);
}

// The axis indexes the vector directly, without a range check, so it must be 0, 1 or 2. The float
// lambdas and float end value select the manager's float overload of To.
Tween LocalAxisMove(Transform* transform, int axis, float value, float duration) {
  if (!CheckTransform(transform)) return {};
  return OnTransform(Manager().To([transform, axis] { return transform->localPosition()[axis]; },
                                  [transform, axis](float v) {
                                    // The position is read afresh at each step, so separate axis
                                    // tweens can run together. With the position at (3, 5, 0), an
                                    // X step to 4 writes (4, 5, 0) and keeps whatever Y another
                                    // tween has set.
                                    Vec3 p = transform->localPosition();
                                    p[axis] = v;
                                    transform->set_localPosition(p);
                                  },
                                  value, duration),
                     transform);
}

// The same scheme for a two-component position, so the axis must be 0 or 1.
Tween AnchorAxisMove(RectTransform* rect, int axis, float value, float duration) {
  if (!CheckTransform(rect)) return {};
  return OnTransform(Manager().To([rect, axis] { return rect->anchoredPosition()[axis]; },
                                  [rect, axis](float v) {
                                    Vec2 p = rect->anchoredPosition();
                                    p[axis] = v;
                                    rect->set_anchoredPosition(p);
                                  },
                                  value, duration),
                     rect);
}

}  // namespace

// Value tweens get no link or target here. Whatever the getter and setter capture must stay alive
// as long as the tween can call them, unless the caller links or kills it.
Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
  return Manager().To(std::move(getter), std::move(setter), end, duration);
}

Tween TweenVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                float duration) {
  return Manager().To(std::move(getter), std::move(setter), end, duration);
}

Tween TweenVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                float duration) {
  return Manager().To(std::move(getter), std::move(setter), end, duration);
}

// Goes through the four-component overload, so alpha is interpolated along with the other
// channels.
Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
  return Manager().To(std::move(getter), std::move(setter), end, duration);
}

Tween TweenAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                 float duration) {
  return Manager().ToAlpha(std::move(getter), std::move(setter), endAlpha, duration);
}

// An end angle is a direction, not an amount of turning: from 350 to 10 degrees the axis turns by
// +20, and from 0 to 360 it doesn't turn at all.
Tween TweenEuler(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 endEuler,
                 float duration) {
  return Manager().ToEuler(std::move(getter), std::move(setter), endEuler, duration);
}

// Interpolates between the quaternions themselves, so unlike the euler version it doesn't turn
// three axes separately.
Tween TweenRotation(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end,
                    float duration) {
  return Manager().ToRotation(std::move(getter), std::move(setter), end, duration);
}

// Nothing ties the callback to an object, so anything it captures must still exist once the delay
// has run out.
Tween DelayedCall(float delay, std::function<void()> callback) {
  return Manager().DelayedCall(delay, std::move(callback));
}

Sequence NewSequence() { return Manager().NewSequence(); }

int KillTweens(std::string_view id, bool complete) { return Manager().Kill(id, complete); }

int KillTweensOf(const void* target, bool complete) { return Manager().KillTarget(target, complete); }

int PauseTweens(std::string_view id) { return Manager().SetPlaying(id, false); }

int PlayTweens(std::string_view id) { return Manager().SetPlaying(id, true); }

// Both lambdas work in world space, so the start and end are compared in the same space even under
// a moved or rotated parent.
Tween TweenMove(Transform* transform, Vec3 worldPosition, float duration) {
  if (!CheckTransform(transform)) return {};
  return OnTransform(Manager().To([transform] { return transform->position(); },
                                  [transform](Vec3 p) { transform->set_position(p); }, worldPosition,
                                  duration),
                     transform);
}

// Writes all three axes at each step. Run beside a single-axis move of the same transform,
// whichever steps later in the frame decides the shared axis.
Tween TweenLocalMove(Transform* transform, Vec3 localPosition, float duration) {
  if (!CheckTransform(transform)) return {};
  return OnTransform(Manager().To([transform] { return transform->localPosition(); },
                                  [transform](Vec3 p) { transform->set_localPosition(p); },
                                  localPosition, duration),
                     transform);
}

Tween TweenLocalMoveX(Transform* transform, float x, float duration) {
  return LocalAxisMove(transform, 0, x, duration);
}

Tween TweenLocalMoveY(Transform* transform, float y, float duration) {
  return LocalAxisMove(transform, 1, y, duration);
}

Tween TweenLocalMoveZ(Transform* transform, float z, float duration) {
  return LocalAxisMove(transform, 2, z, duration);
}

Tween TweenScale(Transform* transform, Vec3 localScale, float duration) {
  if (!CheckTransform(transform)) return {};
  return OnTransform(Manager().To([transform] { return transform->localScale(); },
                                  [transform](Vec3 s) { transform->set_localScale(s); }, localScale,
                                  duration),
                     transform);
}

// The null check is left to the overload it calls. Each axis still starts from its own scale: (1,
// 2, 4) going to 2 stands at (1.5, 2, 3) when the progress is 0.5.
Tween TweenScale(Transform* transform, float uniformScale, float duration) {
  return TweenScale(transform, Vec3(uniformScale), duration);
}

Tween TweenRotate(Transform* transform, Vec3 eulerDegrees, float duration) {
  if (!CheckTransform(transform)) return {};
  return OnTransform(Manager().ToEuler([transform] { return transform->rotation(); },
                                       [transform](Quat q) { transform->set_rotation(q); },
                                       eulerDegrees, duration),
                     transform);
}

// The angles are relative to the parent, so the turn follows the parent's own rotation.
Tween TweenLocalRotate(Transform* transform, Vec3 eulerDegrees, float duration) {
  if (!CheckTransform(transform)) return {};
  return OnTransform(Manager().ToEuler([transform] { return transform->localRotation(); },
                                       [transform](Quat q) { transform->set_localRotation(q); },
                                       eulerDegrees, duration),
                     transform);
}

Tween TweenRotateQuaternion(Transform* transform, Quat rotation, float duration) {
  if (!CheckTransform(transform)) return {};
  return OnTransform(Manager().ToRotation([transform] { return transform->rotation(); },
                                          [transform](Quat q) { transform->set_rotation(q); },
                                          rotation, duration),
                     transform);
}

Tween TweenAnchorPos(RectTransform* rect, Vec2 anchoredPosition, float duration) {
  if (!CheckTransform(rect)) return {};
  return OnTransform(Manager().To([rect] { return rect->anchoredPosition(); },
                                  [rect](Vec2 p) { rect->set_anchoredPosition(p); }, anchoredPosition,
                                  duration),
                     rect);
}

Tween TweenAnchorPosX(RectTransform* rect, float x, float duration) {
  return AnchorAxisMove(rect, 0, x, duration);
}

Tween TweenAnchorPosY(RectTransform* rect, float y, float duration) {
  return AnchorAxisMove(rect, 1, y, duration);
}

// Interpolates both components together; there is no single-axis form here that would leave one of
// them free for another tween.
Tween TweenSizeDelta(RectTransform* rect, Vec2 sizeDelta, float duration) {
  if (!CheckTransform(rect)) return {};
  return OnTransform(Manager().To([rect] { return rect->sizeDelta(); },
                                  [rect](Vec2 s) { rect->set_sizeDelta(s); }, sizeDelta, duration),
                     rect);
}

}  // namespace engine
