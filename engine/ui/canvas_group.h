#pragma once
// A group setting for an element and everything below it: its alpha
// multiplies the children's, with touch capture (blocksRaycasts) off touches
// pass through the element and all its children, and with interactable off
// the controls below it stop responding. A group that ignores parent groups
// starts a fresh chain.

#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& other) = default;
  ~CanvasGroup() override;
  ENGINE_CLONEABLE(CanvasGroup)

  float alpha() const { return alpha_; }
  void set_alpha(float alpha);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the enabled groups' alphas from `object` up.
  static float GroupAlpha(const GameObject* object);
  // False when an enabled group from `object` up has touch capture off.
  static bool GroupBlocksRaycasts(const GameObject* object);
  // False when an enabled group from `object` up is not interactable.
  static bool GroupAllowsInteraction(const GameObject* object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
