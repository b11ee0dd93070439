#include "darts/audio/play_sound_sfx.h"

#include "darts/audio/audio_manager.h"
#include "darts/core/game_frame.h"

namespace Ovrant::Darts::Common::Audio {

void PlaySoundSfx::PlaySoundSFX() {
    using GameLogic::Core::GameFrame;
    // A click sound is no reason to raise the game frame in a scene that has none (tools, tests).
    GameFrame* frame = GameFrame::HasInstance() ? GameFrame::Instance() : nullptr;
    AudioManager* manager = frame ? frame->audioManager.get() : nullptr;
    if (manager) manager->PlaySound2D(soundName, 1.0f);
}

}  // namespace Ovrant::Darts::Common::Audio
