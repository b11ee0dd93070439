#pragma once
// A test fake: an audio device with no speaker. The test pulls frames by hand
// (Pull, Advance), and the device keeps a record of every voice it heard, at
// which volume, and how loud the mixed output was.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  struct HeardVoice {
    std::string clipName;
    VoiceId id;
    bool loop = false;
    float firstVolume = 0.0f;  // volume when the device first heard it
    float lastVolume = 0.0f;   // volume at the latest pull that heard it
    float loudestVolume = 0.0f;
    long long pullsHeard = 0;
  };

  bool Open(const AudioFormat& wanted, AudioStream& stream) override;
  void Close() override;
  bool isOpen() const override { return stream_ != nullptr; }
  const AudioFormat& format() const override { return format_; }
  std::string_view name() const override { return "null"; }

  // Renders frames (in buffer-sized pulls) as a real device would ask for them.
  void Pull(int frames);
  // Renders the frames that seconds of playback take.
  void Advance(double seconds);

  // Every voice heard since Open or ClearRecord, in the order first heard.
  const std::vector<HeardVoice>& heard() const { return heard_; }
  // The latest record of a clip by name, or null when it was never heard.
  const HeardVoice* LastHeard(std::string_view clipName) const;
  int TimesHeard(std::string_view clipName) const;
  // Largest absolute sample of the last Pull / Advance.
  float lastPeak() const { return lastPeak_; }
  long long framesPulled() const { return framesPulled_; }
  const std::vector<float>& lastBuffer() const { return buffer_; }
  void ClearRecord();

 private:
  void RecordVoices();

  AudioFormat format_;
  AudioStream* stream_ = nullptr;
  AudioMixer* mixer_ = nullptr;  // set when the stream is a mixer, whose voices are recorded
  std::vector<float> buffer_;
  std::vector<HeardVoice> heard_;
  float lastPeak_ = 0.0f;
  long long framesPulled_ = 0;
};

inline bool NullAudioDevice::Open(const AudioFormat& wanted, AudioStream& stream) {
  Close();
  format_ = wanted;
  format_.bufferFrames = std::max(1, format_.bufferFrames);
  buffer_.assign(static_cast<size_t>(format_.bufferFrames) * format_.channels, 0.0f);
  stream.Prepare(format_);
  stream_ = &stream;
  mixer_ = dynamic_cast<AudioMixer*>(&stream);
  return true;
}

inline void NullAudioDevice::Close() {
  stream_ = nullptr;
  mixer_ = nullptr;
}

inline void NullAudioDevice::Pull(int frames) {
  if (!stream_) return;
  lastPeak_ = 0.0f;
  while (frames > 0) {
    const int chunk = std::min(frames, format_.bufferFrames);
    // Record before mixing so that a one-shot shorter than one pull still counts as heard.
    RecordVoices();
    stream_->Mix(buffer_.data(), chunk);
    for (int i = 0; i < chunk * format_.channels; ++i) {
      lastPeak_ = std::max(lastPeak_, std::fabs(buffer_[i]));
    }
    framesPulled_ += chunk;
    frames -= chunk;
  }
}

inline void NullAudioDevice::Advance(double seconds) {
  Pull(static_cast<int>(std::lround(seconds * format_.sampleRate)));
}

inline void NullAudioDevice::RecordVoices() {
  if (!mixer_) return;
  AudioMixer::VoiceInfo voices[AudioMixer::kMaxVoices];
  const int count = mixer_->SnapshotVoices(voices, AudioMixer::kMaxVoices);
  for (int i = 0; i < count; ++i) {
    const AudioMixer::VoiceInfo& voice = voices[i];
    auto known = std::find_if(heard_.rbegin(), heard_.rend(),
                              [&](const HeardVoice& entry) { return entry.id == voice.id; });
    if (known == heard_.rend()) {
      heard_.push_back(HeardVoice{voice.clip->name(), voice.id, voice.loop, voice.volume,
                                  voice.volume, voice.volume, 0});
      known = heard_.rbegin();
    }
    known->lastVolume = voice.volume;
    known->loudestVolume = std::max(known->loudestVolume, voice.volume);
    known->loop = voice.loop;
    known->pullsHeard += 1;
  }
}

inline const NullAudioDevice::HeardVoice* NullAudioDevice::LastHeard(std::string_view clipName) const {
  for (auto entry = heard_.rbegin(); entry != heard_.rend(); ++entry) {
    if (entry->clipName == clipName) return &*entry;
  }
  return nullptr;
}

inline int NullAudioDevice::TimesHeard(std::string_view clipName) const {
  return static_cast<int>(std::count_if(heard_.begin(), heard_.end(), [&](const HeardVoice& entry) {
    return entry.clipName == clipName;
  }));
}

inline void NullAudioDevice::ClearRecord() {
  heard_.clear();
  lastPeak_ = 0.0f;
}

}  // namespace engine
