#pragma once
// Plays the engine's mixer through Web Audio: a script processor node pulls
// blocks from the mixer on the page's main thread. Browsers start an audio
// context suspended until the player touches the page; the device resumes it
// at the first touch, click or key, and suspends it while the page is hidden.

#include <vector>

#include "engine/audio/audio_device.h"

namespace engine::web {

class WebAudioDevice : public AudioDevice {
 public:
  ~WebAudioDevice() override;
  bool Open(const AudioFormat& wanted, AudioStream& stream) override;
  void Close() override;
  bool isOpen() const override { return stream_ != nullptr; }
  const AudioFormat& format() const override { return format_; }
  std::string_view name() const override { return "Web Audio"; }

  // Page hidden or shown again.
  static void SetPageVisible(bool visible);

  // Mixes `frames` interleaved frames for the page's audio callback; returns where they are.
  float* Pull(int frames);

 private:
  AudioStream* stream_ = nullptr;
  AudioFormat format_;
  std::vector<float> block_;
};

}  // namespace engine::web
