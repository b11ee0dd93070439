#pragma once
// The base of the framework's widgets: a group-level switch for touch input
// and transparency over the element and everything below it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_group.h"

namespace Ovrant::Common::UI {

class Interactable : public engine::Behaviour {
 public:
  // Takes the group (adding one when missing) and the rectangle, then OnAwake.
  void Awake() override;
  virtual void OnAwake() {}
  // A copied widget uses the copy of the group.
  void RemapReferences(const engine::CloneMap& map) override;

  // The element's group; taken or added on first use, so a widget whose
  // object was created inactive can be switched before its creation hook.
  engine::CanvasGroup* canvasGroup();
  engine::RectTransform* rectTransform() const;

  bool interactable() const { return m_interactable; }
  // Off lets touches pass through the element and all its children.
  void set_interactable(bool value);

  float alpha();
  void set_alpha(float value);

 protected:
  bool m_interactable = false;

 private:
  engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace Ovrant::Common::UI
