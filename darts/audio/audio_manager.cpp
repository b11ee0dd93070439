#include "darts/audio/audio_manager.h"

#include <string>

#include "darts/audio/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/math.h"
#include "engine/prefs/preference_store.h"

namespace Ovrant::Darts::Common::Audio {

namespace {

float SwitchVolume(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

AudioManager::AudioManager() : AudioManager(engine::PreferenceStore::Shared()) {}

AudioManager::AudioManager(engine::PreferenceStore& prefs) : m_prefs(&prefs) {}

void AudioManager::Awake() {
    library = GetComponent<SoundLibrary>();
    m_musicOn = m_prefs->GetInt(MUSIC_ON, 1) == 1;
    m_sfxOn = m_prefs->GetInt(SFX_ON, 1) == 1;
    for (int index = 0; index < 2; ++index) {
        const std::string name = "Music source " + std::to_string(index + 1);
        musicSources[index] = CreatePlayer(name.c_str(), SwitchVolume(m_musicOn));
    }
    sfx2DSource = CreatePlayer("2D sfx source", SwitchVolume(m_sfxOn));
}

engine::AudioSource* AudioManager::CreatePlayer(const char* objectName, float volume) {
    engine::GameObject* holder = engine::GameObject::Create(objectName, transform());
    engine::AudioSource* player = holder->AddComponent<engine::AudioSource>();
    player->set_volume(volume);
    return player;
}

void AudioManager::MusicOn(bool on) {
    m_musicOn = on;
    // Switching applies at once, so a fade still running must not keep moving the volumes.
    // Only the player carrying the current track comes back: the other one holds the previous
    // track, which was faded out and would otherwise play over it.
    StopCrossfade();
    if (musicSources[0] && musicSources[1]) {
        musicSources[activeMusicSourceIndex]->set_volume(SwitchVolume(on));
        musicSources[1 - activeMusicSourceIndex]->set_volume(0.0f);
    }
    StoreSwitch(MUSIC_ON, on);
}

void AudioManager::SfxOn(bool on) {
    m_sfxOn = on;
    if (sfx2DSource) sfx2DSource->set_volume(SwitchVolume(on));
    StoreSwitch(SFX_ON, on);
}

void AudioManager::StoreSwitch(const char* key, bool on) {
    m_prefs->SetInt(key, on ? 1 : 0);
    m_prefs->Save();
}

void AudioManager::PlayMusic(engine::AudioClipPtr clip, float fadeDuration, bool loop) {
    if (!musicSources[0] || !musicSources[1]) return;  // not awake yet: its object has never been active
    activeMusicSourceIndex = 1 - activeMusicSourceIndex;
    engine::AudioSource* active = musicSources[activeMusicSourceIndex];
    active->set_clip(std::move(clip));
    active->Play();
    active->set_loop(loop);
    StopCrossfade();
    m_crossfade = StartCoroutine(AnimateMusicCrossfade(fadeDuration));
}

void AudioManager::StopCrossfade() {
    if (!m_crossfade.done()) StopCoroutine(m_crossfade);
    m_crossfade = {};
}

engine::Routine AudioManager::AnimateMusicCrossfade(float fadeDuration) {
    engine::AudioSource* active = musicSources[activeMusicSourceIndex];
    engine::AudioSource* other = musicSources[1 - activeMusicSourceIndex];
    const float activeStart = active->volume();
    const float otherStart = other->volume();
    float percent = 0.0f;
    while (percent < 1.0f) {
        // A zero-length fade lands on the targets in its first step.
        percent = fadeDuration > 0.0f ? percent + engine::Time::deltaTime() / fadeDuration : 1.0f;
        active->set_volume(engine::math::Lerp(activeStart, SwitchVolume(m_musicOn), percent));
        other->set_volume(engine::math::Lerp(otherStart, 0.0f, percent));
        co_await engine::NextFrame();
    }
}

void AudioManager::PlaySound2D(std::string_view soundName, float volumeScale) {
    if (!library) library = GetComponent<SoundLibrary>();
    if (!library) return;
    if (engine::AudioClipPtr clip = library->GetClipFromName(soundName)) PlaySound2D(std::move(clip), volumeScale);
}

void AudioManager::PlaySound2D(engine::AudioClipPtr clip, float volumeScale) {
    if (!sfx2DSource) return;  // not awake yet: its object has never been active
    sfx2DSource->PlayOneShot(std::move(clip), SwitchVolume(m_sfxOn) * volumeScale);
}

}  // namespace Ovrant::Darts::Common::Audio
