/*
 * Looks up an effect by name and returns a random clip of its group, logging an error and
 * returning null when there is nothing to play.
 */
#include "darts/audio/sound_library.h"

#include "common/game_log.h"
#include "engine/core/runtime.h"

namespace Ovrant::Darts::Common::Audio {

using Ovrant::Common::GameLog;

engine::AudioClipPtr SoundGroup::GetRandomClip() const {
    if (group.empty()) {
        GameLog::LogError("Sound group " + groupID + " has no audio clip");
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: three clips give index 0, 1 or 2.
    return group[engine::Random::Range(0, static_cast<int>(group.size()))];
}

// Indexes the groups present at this moment, so soundGroups has to be filled before Awake and left
// in order after it.
void SoundLibrary::Awake() {
    groupDictionary.clear();
    for (size_t index = 0; index < soundGroups.size(); ++index) {
        const std::string& id = soundGroups[index].groupID;
        if (!groupDictionary.emplace(id, index).second) {
            GameLog::LogError("Sound library has more than one group named " + id + "; the first one is used");
        }
    }
}

engine::AudioClipPtr SoundLibrary::GetClipFromName(std::string_view name) const {
    const auto found = groupDictionary.find(name);
    if (found == groupDictionary.end()) {
        GameLog::LogError("Sound library doesn't exist audio clip " + std::string(name));
        return nullptr;
    }
    return soundGroups[found->second].GetRandomClip();
}

}  // namespace Ovrant::Darts::Common::Audio
