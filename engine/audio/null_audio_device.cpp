/*
 * Plays the part of an output device by calling the stream's Mix whenever its owner pulls. Each
 * pull is cut into buffer-sized chunks; before each chunk the mixer's voices are snapshotted into
 * the record, and after it the samples are scanned for the peak. Open must come first, since a
 * closed device ignores pulls.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool NullAudioDevice::Open(const AudioFormat& wanted, AudioStream& stream) {
  Close();
  format_ = wanted;
  // At least one frame, or the chunks in Pull would be empty and its loop would not end.
  format_.bufferFrames = std::max(1, format_.bufferFrames);
  buffer_.assign(static_cast<size_t>(format_.bufferFrames) * format_.channels, 0.0f);
  stream.Prepare(format_);
  stream_ = &stream;
  mixer_ = dynamic_cast<AudioMixer*>(&stream);
  return true;
}

void NullAudioDevice::Close() {
  stream_ = nullptr;
  mixer_ = nullptr;
}

void NullAudioDevice::Pull(int frames) {
  if (!stream_) return;
  lastPeak_ = 0.0f;
  while (frames > 0) {
    // With a 256-frame buffer, 1000 frames become three chunks of 256 and one of 232.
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

void NullAudioDevice::Advance(double seconds) {
  Pull(static_cast<int>(std::lround(seconds * format_.sampleRate)));
}

void NullAudioDevice::RecordVoices() {
  if (!mixer_) return;
  AudioMixer::VoiceInfo voices[AudioMixer::kMaxVoices];
  const int count = mixer_->SnapshotVoices(voices, AudioMixer::kMaxVoices);
  for (int i = 0; i < count; ++i) {
    const AudioMixer::VoiceInfo& voice = voices[i];
    // Matched by voice id, not by clip, so playing one clip twice makes two entries. The search
    // starts from the newest entry.
    auto known = std::find_if(heard_.rbegin(), heard_.rend(),
                              [&](const HeardVoice& entry) { return entry.id == voice.id; });
    if (known == heard_.rend()) {
      heard_.push_back(HeardVoice{voice.clip->name(), voice.id, voice.loop, voice.volume,
                                  voice.volume, voice.volume, 0});
      // push_back can move the vector's storage, so the iterator is taken afresh.
      known = heard_.rbegin();
    }
    known->lastVolume = voice.volume;
    known->loudestVolume = std::max(known->loudestVolume, voice.volume);
    known->loop = voice.loop;
    known->pullsHeard += 1;
  }
}

// The pointer aims into the record itself: ClearRecord or a pull that adds an entry can invalidate
// it.
const NullAudioDevice::HeardVoice* NullAudioDevice::LastHeard(std::string_view clipName) const {
  for (auto entry = heard_.rbegin(); entry != heard_.rend(); ++entry) {
    if (entry->clipName == clipName) return &*entry;
  }
  return nullptr;
}

int NullAudioDevice::TimesHeard(std::string_view clipName) const {
  return static_cast<int>(std::count_if(heard_.begin(), heard_.end(), [&](const HeardVoice& entry) {
    return entry.clipName == clipName;
  }));
}

void NullAudioDevice::ClearRecord() {
  heard_.clear();
  lastPeak_ = 0.0f;
}

}  // namespace engine
