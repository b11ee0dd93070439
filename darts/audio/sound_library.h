#pragma once

#include "darts/audio/audio_namespace.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace Ovrant::Darts::Common::Audio {

// The clips one named effect picks from, so that a repeated effect does not sound the same.
struct SoundGroup {
    std::string groupID;
    std::vector<engine::AudioClipPtr> group;

    // Uniformly among the clips; none (with an error) for an empty group.
    engine::AudioClipPtr GetRandomClip() const;
};

// Named effects, set in the scene as soundGroups and looked up by name.
class SoundLibrary : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SoundLibrary)

    std::vector<SoundGroup> soundGroups;

    void Awake() override;
    // A random clip of the group named name; none, with an error logged, when there is no such group.
    engine::AudioClipPtr GetClipFromName(std::string_view name) const;

private:
    // Group id to its index in soundGroups; indices stay right when the component is copied.
    std::map<std::string, size_t, std::less<>> groupDictionary;
};

}  // namespace Ovrant::Darts::Common::Audio
