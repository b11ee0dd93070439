#pragma once
// A component that plays sound through the process's mixer: one clip at a time (music, loops)
// and any number of one-shots layered over it.

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // Copies the settings, never what is playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;
  ENGINE_CLONEABLE(AudioSource)

  const AudioClipPtr& clip() const { return clip_; }
  // Takes effect at the next Play.
  void set_clip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  // Applies to the clip playing now as well.
  void set_loop(bool loop);
  float volume() const { return volume_; }
  // Applies at once to the clip and the one-shots playing now.
  void set_volume(float volume);
  // Plays the clip when the component becomes enabled.
  bool playOnAwake = false;

  // Starts the clip from its beginning, replacing what this source played before.
  void Play();
  // Stops the clip and the one-shots.
  void Stop();
  // Plays a clip once at volume × volumeScale, alongside whatever else plays.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  bool isPlaying() const;
  // Seconds into the clip playing now.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale = 1.0f;
  };
  static constexpr int kTrackedOneShots = 8;

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  VoiceId voice_;
  std::array<OneShot, kTrackedOneShots> oneShots_{};
  int nextOneShot_ = 0;
};

}  // namespace engine
