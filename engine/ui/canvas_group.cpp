#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Calls visit(group) for each enabled group from `object` up, until a group
// that ignores its parents or visit returns false.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
  for (const GameObject* go = object; go;) {
    if (const CanvasGroup* group = go->GetComponent<CanvasGroup>(); group && group->enabled()) {
      if (!visit(*group) || group->ignoreParentGroups) return;
    }
    Transform* parent = go->transform()->parent();
    go = parent ? parent->gameObject() : nullptr;
  }
}

}  // namespace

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
