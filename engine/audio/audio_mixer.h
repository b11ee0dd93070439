#pragma once
// Sums a fixed set of voices into the device's buffer. Control calls come from the main thread,
// Mix from the device (possibly its own thread); a short lock keeps them apart. Mix never
// allocates or frees: a finished voice keeps its clip until the main thread reuses the slot.

#include <array>
#include <cstdint>
#include <mutex>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace engine {

// Names one playing voice; stays harmlessly stale once the voice ended or its slot was reused.
struct VoiceId {
  int slot = -1;
  std::uint32_t generation = 0;
  bool valid() const { return slot >= 0; }
  bool operator==(const VoiceId&) const = default;
};

class AudioMixer : public AudioStream {
 public:
  static constexpr int kMaxVoices = 32;

  struct VoiceInfo {
    VoiceId id;
    const AudioClip* clip = nullptr;
    float volume = 0.0f;
    bool loop = false;
    double seconds = 0.0;  // playback position within the clip
  };

  AudioMixer();

  void Prepare(const AudioFormat& format) override;
  void Mix(float* out, int frames) override;
  const AudioFormat& outputFormat() const { return format_; }

  // Starts clip from its beginning. When every voice is busy the oldest one-shot (or, failing
  // that, the oldest loop) gives way. An empty clip plays nothing and returns an invalid id.
  VoiceId Play(AudioClipPtr clip, float volume, bool loop);
  void Stop(VoiceId voice);
  void StopAll();
  void SetVolume(VoiceId voice, float volume);
  void SetLoop(VoiceId voice, bool loop);
  bool IsPlaying(VoiceId voice) const;
  double PlaybackSeconds(VoiceId voice) const;

  void SetMasterVolume(float volume);
  float masterVolume() const;

  int ActiveVoiceCount() const;
  // Fills out with up to capacity sounding voices; returns how many. Does not allocate.
  int SnapshotVoices(VoiceInfo* out, int capacity) const;

 private:
  struct Voice {
    AudioClipPtr clip;  // released only by the main thread
    std::uint32_t generation = 0;
    std::uint64_t startOrder = 0;
    double position = 0.0;  // in clip frames
    float volume = 1.0f;
    float appliedGain = 1.0f;  // gain at the end of the last buffer, ramped towards volume
    bool loop = false;
    bool active = false;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  int ChooseSlot();
  void MixVoice(Voice& voice, float* out, int frames);

  mutable std::mutex lock_;
  AudioFormat format_;
  std::array<Voice, kMaxVoices> voices_;
  std::uint64_t nextStartOrder_ = 1;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
