/*
 * Writes generated sound into a clip's sample buffer. AddTone and AddNoise turn a start and length
 * into a frame span, then compute one value per frame, shape it with the envelope and add it to
 * what is there, so calls layer in any order. NormalizePeak rescales the whole clip, so it belongs
 * after the last layer.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Takes the phase in radians and reduces it to a position in [0, 1) for the shapes built from
// straight lines. The triangle rises from -1 at 0 to 1 at 0.5 and falls back: 0.25 and 0.75 both
// give 0.
float Oscillator(Waveform waveform, double phase) {
  const double cycle = phase / kTwoPi - std::floor(phase / kTwoPi);
  switch (waveform) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(phase));
    case Waveform::Square:
      return cycle < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
      return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    case Waveform::Saw:
      return static_cast<float>(2.0 * cycle - 1.0);
  }
  return 0.0f;
}

// The clip's frame range [first, last) covered by [start, start + length), clipped to the clip.
struct FrameSpan {
  long long first = 0;
  long long last = 0;
};

// A start beyond the clip's end gives last below first, so the callers' loops run zero times. The
// upper limit matters because AddToFrame does no bounds check.
FrameSpan SpanOf(const AudioClip& clip, double start, double length) {
  const long long first = std::max(0LL, static_cast<long long>(std::llround(start * clip.sampleRate())));
  const long long wanted = first + static_cast<long long>(std::llround(length * clip.sampleRate()));
  return FrameSpan{first, std::min(wanted, clip.frameCount())};
}

void AddToFrame(AudioClip& clip, long long frame, float value) {
  float* samples = clip.samples().data() + frame * clip.channels();
  for (int channel = 0; channel < clip.channels(); ++channel) samples[channel] += value;
}

// Xorshift generator: the same seed repeats the same noise. A state of zero would stay zero, which
// is why AddNoise replaces a zero seed with 1.
std::uint32_t NextRandom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

float Envelope::Gain(float t, float length) const {
  if (t < 0.0f || t > length) return 0.0f;
  float level = sustain;
  if (attack > 0.0f && t < attack) {
    level = t / attack;
  } else if (decay > 0.0f && t < attack + decay) {
    const float fallen = 1.0f - (t - attack) / decay;
    // With no attack, a decay of 0.2, sustain 0 and shape 3, t = 0.1 gives fallen = 0.5 and a
    // level of 0.125, where a linear fall would give 0.5.
    level = sustain + (1.0f - sustain) * std::pow(fallen, decayShape);
  }
  const float untilEnd = length - t;
  // Release scales whatever level the earlier stages reached, so a note too short to finish its
  // decay still fades to zero at its end.
  if (release > 0.0f && untilEnd < release) level *= untilEnd / release;
  return std::clamp(level, 0.0f, 1.0f);
}

Envelope Envelope::Percussive(float attack, float decay, float shape) {
  Envelope envelope;
  envelope.attack = attack;
  envelope.decay = decay;
  envelope.sustain = 0.0f;
  envelope.release = 0.005f;
  envelope.decayShape = shape;
  return envelope;
}

AudioClip MakeSilentClip(std::string name, double seconds, int sampleRate) {
  const auto frames = static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate)));
  return AudioClip(std::move(name), sampleRate, 1, std::vector<float>(frames, 0.0f));
}

void AddTone(AudioClip& clip, double start, double length, const ToneSpec& tone) {
  const FrameSpan span = SpanOf(clip, start, length);
  const double rate = clip.sampleRate();
  const double endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
  // The log of the frequency ratio, so both frequencies must be positive. From 440 to 880 it is ln
  // 2, and halfway through the note the pitch is about 622 Hz, not 660.
  const double sweep = std::log(endFrequency / tone.frequency);
  double phase = 0.0;
  for (long long frame = span.first; frame < span.last; ++frame) {
    const double t = static_cast<double>(frame - span.first) / rate;
    // Sliding in log-frequency sounds like an even glide rather than one that rushes at the end.
    const double frequency = tone.frequency * std::exp(sweep * std::min(1.0, t / length));
    const float gain = tone.envelope.Gain(static_cast<float>(t), static_cast<float>(length));
    AddToFrame(clip, frame, tone.amplitude * gain * Oscillator(tone.waveform, phase));
    // Phase is accumulated step by step; computing it as frequency times t would make the wave
    // jump whenever the frequency moves.
    phase += kTwoPi * frequency / rate;
  }
}

void AddNoise(AudioClip& clip, double start, double length, const NoiseSpec& noise) {
  const FrameSpan span = SpanOf(clip, start, length);
  const double rate = clip.sampleRate();
  std::uint32_t state = noise.seed ? noise.seed : 1u;
  float filtered = 0.0f;
  for (long long frame = span.first; frame < span.last; ++frame) {
    const double t = static_cast<double>(frame - span.first) / rate;
    // Dividing by 2^31 maps the 32-bit value to 0..2, and subtracting 1 centres it on zero.
    const float white = static_cast<float>(NextRandom(state)) / 2147483648.0f - 1.0f;
    float value = white;
    if (noise.lowPassStart > 0.0f) {
      const double progress = std::min(1.0, t / length);
      const double cutoff = noise.lowPassStart + (noise.lowPassEnd - noise.lowPassStart) * progress;
      // Share of the distance to the new sample covered per frame: a 1000 Hz cut-off at 44100 Hz
      // gives about 0.13. The floor of 1 Hz keeps it above zero, so the filter keeps moving.
      const float alpha = static_cast<float>(1.0 - std::exp(-kTwoPi * std::max(1.0, cutoff) / rate));
      filtered += alpha * (white - filtered);
      value = filtered;
    }
    const float gain = noise.envelope.Gain(static_cast<float>(t), static_cast<float>(length));
    AddToFrame(clip, frame, noise.amplitude * gain * value);
  }
}

void NormalizePeak(AudioClip& clip, float peak) {
  float loudest = 0.0f;
  for (float sample : clip.samples()) loudest = std::max(loudest, std::fabs(sample));
  // A silent or empty clip leaves here, before the division by loudest.
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& sample : clip.samples()) sample *= scale;
}

float MidiNoteFrequency(int note) {
  // Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
  return static_cast<float>(440.0 * std::pow(2.0, (note - 69) / 12.0));
}

}  // namespace engine
