/*
 * Turns a component's clip, loop and volume settings into calls on the shared mixer, and keeps the
 * voice ids it gets back so that later changes reach sounds already playing. The clip has one
 * voice, replaced by each Play, while one-shots put their ids into a small ring. The enable and
 * disable hooks start and stop playback.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

// A copy starts with an invalid voice and an empty ring; with shared ids, its destructor would
// stop the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  AudioSystem::Mixer().SetLoop(voice_, loop);
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioMixer& mixer = AudioSystem::Mixer();
  mixer.SetVolume(voice_, volume_);
  for (const OneShot& shot : oneShots_) mixer.SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::Play() {
  AudioMixer& mixer = AudioSystem::Mixer();
  mixer.Stop(voice_);
  voice_ = mixer.Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
  AudioMixer& mixer = AudioSystem::Mixer();
  mixer.Stop(voice_);
  voice_ = {};
  for (OneShot& shot : oneShots_) {
    mixer.Stop(shot.voice);
    shot = {};
  }
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  const float scale = std::max(0.0f, volumeScale);
  const VoiceId voice = AudioSystem::Mixer().Play(std::move(clip), volume_ * scale, false);
  if (!voice.valid()) return;
  // The oldest tracked shot drops out of volume changes; it still plays to its end.
  oneShots_[nextOneShot_] = OneShot{voice, scale};
  // With eight entries, index 7 wraps to 0, so a ninth shot takes the first one's place.
  nextOneShot_ = (nextOneShot_ + 1) % kTrackedOneShots;
}

bool AudioSource::isPlaying() const { return AudioSystem::Mixer().IsPlaying(voice_); }

float AudioSource::time() const {
  return static_cast<float>(AudioSystem::Mixer().PlaybackSeconds(voice_));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
