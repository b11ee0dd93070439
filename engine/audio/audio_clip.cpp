/*
 * Keeps a clip's rate at 1 or more and its channels at 1 or 2, so the length sums never divide by
 * zero.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {}

long long AudioClip::frameCount() const {
  // An incomplete last frame is not counted: 5 stereo samples make 2 frames.
  return static_cast<long long>(samples_.size()) / channels_;
}

double AudioClip::lengthSeconds() const {
  return static_cast<double>(frameCount()) / sampleRate_;
}

}  // namespace engine
