/*
 * Routes a widget's touch switch and transparency through one canvas group. The setters reach it
 * through canvasGroup(), which finds or adds it when the handle is empty, and Awake does so ahead
 * of OnAwake so that subclasses start with it in place.
 */
#include "common/ui/interactable.h"

#include "engine/core/game_object.h"

namespace Ovrant::Common::UI {

void Interactable::Awake() {
  canvasGroup();
  OnAwake();
}

void Interactable::RemapReferences(const engine::CloneMap& map) { canvasGroup_ = map.Remap(canvasGroup_); }

engine::CanvasGroup* Interactable::canvasGroup() {
  if (!canvasGroup_) {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup_ = group;
  }
  return canvasGroup_.get();
}

engine::RectTransform* Interactable::rectTransform() const {
  engine::Transform* own = transform();
  // Null when the transform is missing or is not a rectangle.
  return own && own->IsRect() ? static_cast<engine::RectTransform*>(own) : nullptr;
}

void Interactable::set_interactable(bool value) {
  m_interactable = value;
  canvasGroup()->blocksRaycasts = value;
}

float Interactable::alpha() { return canvasGroup()->alpha(); }

void Interactable::set_alpha(float value) { canvasGroup()->set_alpha(value); }

}  // namespace Ovrant::Common::UI
