#pragma once
// A sound held in memory: interleaved float samples in [-1, 1].

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples = {});

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Frames are one sample per channel.
  long long frameCount() const;
  double lengthSeconds() const;

  const std::vector<float>& samples() const { return samples_; }
  std::vector<float>& samples() { return samples_; }
  // Sample of channel (clamped to the clip's channels) at frame, which must be in range.
  float SampleAt(long long frame, int channel) const {
    const int source = channel < channels_ ? channel : channels_ - 1;
    return samples_[static_cast<size_t>(frame * channels_ + source)];
  }

 private:
  std::string name_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  std::vector<float> samples_;
};

// Clips are shared between the components that refer to them and the voices playing them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
