#pragma once

#include "darts/audio/audio_namespace.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class PreferenceStore;
}  // namespace engine

namespace Ovrant::Darts::Common::Audio {

class SoundLibrary;

// Background music cross-faded between two players, named effects on one effect player, and
// the player's music and effect switches, which persist between runs. Sits on the same object
// as its SoundLibrary; the game frame owns the one instance.
class AudioManager : public engine::Behaviour {
public:
    static constexpr const char* SFX_HIT = "Hit";
    static constexpr const char* SFX_WIN = "Win";
    static constexpr const char* SFX_LOSE = "Lose";
    static constexpr const char* SFX_TAP = "Tap";
    static constexpr const char* SFX_EXCHANGE = "Exchange";

    AudioManager();
    // Tests and tools hand in their own preference store; the game uses the shared one.
    explicit AudioManager(engine::PreferenceStore& prefs);

    void Awake() override;

    bool MusicOn() const { return m_musicOn; }
    void MusicOn(bool on);
    bool SfxOn() const { return m_sfxOn; }
    void SfxOn(bool on);

    // Starts clip from the beginning on the idle music player and cross-fades to it.
    void PlayMusic(engine::AudioClipPtr clip, float fadeDuration, bool loop);
    void PlaySound2D(std::string_view soundName, float volumeScale = 1.0f);
    void PlaySound2D(engine::AudioClipPtr clip, float volumeScale = 1.0f);

    SoundLibrary* library = nullptr;
    engine::AudioSource* sfx2DSource = nullptr;
    std::array<engine::AudioSource*, 2> musicSources{};
    int32_t activeMusicSourceIndex = 0;

private:
    static constexpr const char* MUSIC_ON = "music_on";
    static constexpr const char* SFX_ON = "sfx_on";

    engine::Routine AnimateMusicCrossfade(float fadeDuration);
    engine::AudioSource* CreatePlayer(const char* objectName, float volume);
    void StopCrossfade();
    void StoreSwitch(const char* key, bool on);

    engine::PreferenceStore* m_prefs = nullptr;
    bool m_musicOn = true;
    bool m_sfxOn = true;
    engine::RoutineHandle m_crossfade;
};

}  // namespace Ovrant::Darts::Common::Audio
