#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Enabled groups on active objects. Selectables and raycasts ask for the
// groups above an element every frame; looking them up here is much cheaper
// than asking every object on the way up for its components.
std::vector<const CanvasGroup*>& EnabledGroups() {
  static std::vector<const CanvasGroup*> groups;
  return groups;
}

const CanvasGroup* EnabledGroupOn(const GameObject* object) {
  for (const CanvasGroup* group : EnabledGroups()) {
    if (group->gameObject() == object) return group;
  }
  return nullptr;
}

// Calls visit(group) for each enabled group from `object` up, until a group
// that ignores its parents or visit returns false.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
  if (EnabledGroups().empty()) return;
  for (const GameObject* go = object; go;) {
    if (const CanvasGroup* group = EnabledGroupOn(go)) {
      if (!visit(*group) || group->ignoreParentGroups) return;
    }
    Transform* parent = go->transform()->parent();
    go = parent ? parent->gameObject() : nullptr;
  }
}

void Unregister(const CanvasGroup* group) { std::erase(EnabledGroups(), group); }

}  // namespace

CanvasGroup::~CanvasGroup() { Unregister(this); }

void CanvasGroup::OnEnable() {
  Unregister(this);
  EnabledGroups().push_back(this);
}

void CanvasGroup::OnDisable() { Unregister(this); }

void CanvasGroup::set_alpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::GroupAlpha(const GameObject* object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject* object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    blocks = g.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

bool CanvasGroup::GroupAllowsInteraction(const GameObject* object) {
  bool allows = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allows = g.interactable;
    return allows;
  });
  return allows;
}

}  // namespace engine
