/*
 * Searches a hierarchy by exact object name, with the GameObject overload handing its work to the
 * Transform one; a null parent or no match gives null.
 */
#include "common/util.h"

#include "engine/core/game_object.h"

namespace Ovrant::Common::Utility {

engine::Transform* Util::FindChild(engine::Transform* parent, std::string_view childName)
{
    if (parent == nullptr)
        return nullptr;
    if (parent->gameObject() != nullptr && parent->gameObject()->name() == childName)
        return parent;
    // Each child's whole subtree is searched before its next sibling, so with duplicate names a
    // deep match under the first child wins over the second child itself.
    for (engine::Transform* child : parent->children()) {
        if (engine::Transform* found = FindChild(child, childName))
            return found;
    }
    return nullptr;
}

engine::GameObject* Util::FindChild(engine::GameObject* parent, std::string_view childName)
{
    if (parent == nullptr)
        return nullptr;
    engine::Transform* found = FindChild(parent->transform(), childName);
    return found != nullptr ? found->gameObject() : nullptr;
}

}  // namespace Ovrant::Common::Utility
