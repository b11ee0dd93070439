#pragma once

#include "darts/audio/audio_namespace.h"

#include <string>

#include "engine/core/component.h"

namespace Ovrant::Darts::Common::Audio {

// Lets a scene object play a named effect when one of its events fires (a button's click, a
// toggle's change): the scene binds the event to PlaySoundSFX.
class PlaySoundSfx : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(PlaySoundSfx)

    std::string soundName;

    // Through the game frame's audio manager, at volume scale 1.
    void PlaySoundSFX();
};

}  // namespace Ovrant::Darts::Common::Audio
