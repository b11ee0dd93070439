/*
 * Builds tweens from a getter and a setter on a UI component. Each function refuses a null pointer
 * with an empty tween, then ties the new tween to its component, since the lambdas hold a plain
 * pointer that must not be used after the component is gone.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

// Takes a void pointer so that one check serves the different component types.
bool Check(const void* component) {
  if (component) return true;
  Log::Error("Tween: no UI component to tween");
  return false;
}

// The link ends the tween with the component; the target is what lets it be found and killed by
// component.
Tween OnComponent(Tween tween, const Component& component) {
  return tween.SetLink(component).SetTarget(&component);
}

}  // namespace

Tween TweenFade(CanvasGroup* group, float alpha, float duration) {
  if (!Check(group)) return {};
  return OnComponent(TweenFloat([group] { return group->alpha(); }, [group](float a) { group->set_alpha(a); },
                                alpha, duration),
                     *group);
}

Tween TweenFade(Graphic* graphic, float alpha, float duration) {
  if (!Check(graphic)) return {};
  return OnComponent(TweenFloat([graphic] { return graphic->alpha(); },
                                [graphic](float a) { graphic->set_alpha(a); }, alpha, duration),
                     *graphic);
}

Tween TweenColor(Graphic* graphic, Color color, float duration) {
  if (!Check(graphic)) return {};
  // Picks the overload taking a getter and setter, so this is no recursion.
  return OnComponent(TweenColor([graphic] { return graphic->color(); },
                                [graphic](Color c) { graphic->set_color(c); }, color, duration),
                     *graphic);
}

Tween TweenFillAmount(Image* image, float amount, float duration) {
  if (!Check(image)) return {};
  return OnComponent(TweenFloat([image] { return image->fillAmount(); },
                                [image](float f) { image->set_fillAmount(f); }, amount, duration),
                     *image);
}

}  // namespace engine
