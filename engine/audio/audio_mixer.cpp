/*
 * Mixes a fixed set of voices into the buffer the audio device asks for. Play puts a clip into a
 * slot and returns an id made of the slot and its generation; later calls find the voice through
 * that id, and an outdated id matches nothing. One lock guards the voices, the format and the
 * master volume, because Mix may run on the device's thread while the game calls in. MixVoice,
 * ChooseSlot and Find do not take the lock themselves and rely on the caller holding it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float ClampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

// One output channel of a clip frame, folding stereo to mono when the output has one channel.
float ClipSample(const AudioClip& clip, long long frame, int channel, int outputChannels) {
  if (outputChannels == 1 && clip.channels() == 2) {
    return 0.5f * (clip.SampleAt(frame, 0) + clip.SampleAt(frame, 1));
  }
  return clip.SampleAt(frame, channel);
}

}  // namespace

AudioMixer::AudioMixer() = default;

void AudioMixer::Prepare(const AudioFormat& format) {
  std::lock_guard guard(lock_);
  format_ = format;
  // MixVoice divides by this rate, so it must not be 0.
  format_.sampleRate = std::max(1, format_.sampleRate);
  format_.channels = std::clamp(format_.channels, 1, 2);
}

void AudioMixer::Mix(float* out, int frames) {
  std::lock_guard guard(lock_);
  const int channels = format_.channels;
  std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
  for (Voice& voice : voices_) {
    if (voice.active) MixVoice(voice, out, frames);
  }
  // Limiting waits until all voices are added: 0.8 + 0.7 - 0.6 comes out as 0.9, where limiting
  // after each voice would give 0.4.
  for (float* sample = out; sample != out + static_cast<size_t>(frames) * channels; ++sample) {
    *sample = std::clamp(*sample, -1.0f, 1.0f);
  }
}

// Adds one voice to the buffer, reading the clip at a fractional position and blending the two
// frames around it, so that clip and output rates may differ.
void AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
  const AudioClip& clip = *voice.clip;
  const long long length = clip.frameCount();
  const int channels = format_.channels;
  // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz output moves on by 0.5.
  const double step = static_cast<double>(clip.sampleRate()) / format_.sampleRate;
  // Starts from the gain the last buffer ended on and reaches the new one on the final frame: from
  // 0 to 1 over 4 frames gives 0.25, 0.5, 0.75 and 1.
  const float startGain = voice.appliedGain;
  const float endGain = voice.volume * masterVolume_;

  for (int frame = 0; frame < frames; ++frame) {
    if (voice.position >= static_cast<double>(length)) {
      if (!voice.loop) {
        // Only the flag is cleared. The slot keeps its share of the clip until it is reused or
        // StopAll runs, so no clip is freed here inside Mix.
        voice.active = false;
        break;
      }
      // Keeps the overshoot so that the loop stays in time: at length 100, position 100.5 becomes
      // 0.5.
      voice.position = std::fmod(voice.position, static_cast<double>(length));
    }
    const long long index = static_cast<long long>(voice.position);
    const float blend = static_cast<float>(voice.position - static_cast<double>(index));
    long long next = index + 1;
    // The last frame blends into the first when looping, and otherwise into itself, so no read
    // goes past the end.
    if (next >= length) next = voice.loop ? 0 : index;
    // Ramping the gain across the buffer keeps volume changes free of clicks.
    const float gain = startGain + (endGain - startGain) * (static_cast<float>(frame + 1) / frames);
    float* target = out + static_cast<size_t>(frame) * channels;
    for (int channel = 0; channel < channels; ++channel) {
      const float a = ClipSample(clip, index, channel, channels);
      const float b = ClipSample(clip, next, channel, channels);
      target[channel] += (a + (b - a) * blend) * gain;
    }
    voice.position += step;
  }
  voice.appliedGain = endGain;
}

VoiceId AudioMixer::Play(AudioClipPtr clip, float volume, bool loop) {
  // An empty clip would leave MixVoice no frame to read.
  if (!clip || clip->frameCount() == 0) return {};
  std::lock_guard guard(lock_);
  const int slot = ChooseSlot();
  Voice& voice = voices_[slot];
  voice.clip = std::move(clip);
  // Makes ids given out for the slot's earlier voices stop matching.
  voice.generation += 1;
  voice.startOrder = nextStartOrder_++;
  voice.position = 0.0;
  voice.volume = ClampVolume(volume);
  // Begins at the full target gain, so the start of the sound is not faded in from the gain of the
  // slot's last voice.
  voice.appliedGain = voice.volume * masterVolume_;
  voice.loop = loop;
  voice.active = true;
  return VoiceId{slot, voice.generation};
}

// Takes the first free slot. When all are busy it gives up the oldest one-shot, and a loop only if
// every voice loops: a one-shot started third goes before loops started first and second.
int AudioMixer::ChooseSlot() {
  int oldestOneShot = -1;
  int oldestAny = 0;
  for (int slot = 0; slot < kMaxVoices; ++slot) {
    const Voice& voice = voices_[slot];
    if (!voice.active) return slot;
    if (voice.startOrder < voices_[oldestAny].startOrder) oldestAny = slot;
    if (!voice.loop && (oldestOneShot < 0 || voice.startOrder < voices_[oldestOneShot].startOrder)) {
      oldestOneShot = slot;
    }
  }
  return oldestOneShot >= 0 ? oldestOneShot : oldestAny;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard guard(lock_);
  if (Voice* voice = Find(id)) {
    // Silences the voice from the next Mix, with no fade. The clip is null after this, so check
    // the active flag before using it.
    voice->active = false;
    voice->clip.reset();
  }
}

void AudioMixer::StopAll() {
  std::lock_guard guard(lock_);
  for (Voice& voice : voices_) {
    voice.active = false;
    voice.clip.reset();
  }
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard guard(lock_);
  // The next Mix ramps to the new volume.
  if (Voice* voice = Find(id)) voice->volume = ClampVolume(volume);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard guard(lock_);
  if (Voice* voice = Find(id)) voice->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  std::lock_guard guard(lock_);
  return Find(id) != nullptr;
}

double AudioMixer::PlaybackSeconds(VoiceId id) const {
  std::lock_guard guard(lock_);
  const Voice* voice = Find(id);
  // The position counts clip frames, so the clip's own rate turns it into seconds: 22050 at 44100
  // Hz is 0.5. For a looping voice it starts over with each pass.
  return voice ? voice->position / voice->clip->sampleRate() : 0.0;
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard guard(lock_);
  masterVolume_ = ClampVolume(volume);
}

float AudioMixer::masterVolume() const {
  std::lock_guard guard(lock_);
  return masterVolume_;
}

int AudioMixer::ActiveVoiceCount() const {
  std::lock_guard guard(lock_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& voice) { return voice.active; }));
}

int AudioMixer::SnapshotVoices(VoiceInfo* out, int capacity) const {
  std::lock_guard guard(lock_);
  int count = 0;
  for (int slot = 0; slot < kMaxVoices && count < capacity; ++slot) {
    const Voice& voice = voices_[slot];
    if (!voice.active) continue;
    // Hands out the clip's raw pointer without a share of ownership, so it is good only while
    // something else keeps the clip alive.
    out[count++] = VoiceInfo{VoiceId{slot, voice.generation}, voice.clip.get(), voice.volume,
                             voice.loop, voice.position / voice.clip->sampleRate()};
  }
  return count;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  if (id.slot < 0 || id.slot >= kMaxVoices) return nullptr;
  Voice& voice = voices_[id.slot];
  // A finished voice keeps its generation until the slot is reused, so the generation alone would
  // not show that it has ended.
  return voice.active && voice.generation == id.generation ? &voice : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  return const_cast<AudioMixer*>(this)->Find(id);
}

}  // namespace engine
