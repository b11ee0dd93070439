#pragma once

#include <vector>

#include "darts/audio/sound_library.h"
#include "engine/audio/audio_clip.h"

namespace Ovrant::Darts::Common::Audio {

// The game's music and effects, synthesised at start-up: two music loops and one group per
// named effect of AudioManager, with a few variants where an effect repeats often.
struct GameSounds {
    engine::AudioClipPtr gameBgm;    // menus
    engine::AudioClipPtr battleBgm;  // matches
    std::vector<SoundGroup> soundGroups;
};

GameSounds SynthesizeGameSounds();

}  // namespace Ovrant::Darts::Common::Audio
