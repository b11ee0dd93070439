#pragma once
// A device with no speaker, for tests and headless tools: the owner pulls frames by hand
// (Pull, Advance), and the device keeps a record of every voice it heard, at which volume,
// and how loud the mixed output was.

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

}  // namespace engine
