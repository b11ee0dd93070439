#pragma once
// Building blocks for sounds made at start-up instead of loaded from files: tones with pitch
// sweeps, filtered noise bursts and envelopes, written into a clip at a chosen time.

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack-decay-sustain-release over one note, in seconds. The release ends with the note.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;
  float decayShape = 1.0f;  // 1 falls linearly; larger values fall faster at first

  // Level in [0, 1] at time t into a note of the given length.
  float Gain(float t, float length) const;

  // A struck sound: a quick attack, then a fall to silence over decay.
  static Envelope Percussive(float attack, float decay, float shape = 3.0f);
};

struct ToneSpec {
  float frequency = 440.0f;
  float endFrequency = 0.0f;  // 0 keeps the pitch; otherwise slides there over the note
  Waveform waveform = Waveform::Sine;
  float amplitude = 0.5f;
  Envelope envelope;
};

struct NoiseSpec {
  float amplitude = 0.5f;
  Envelope envelope;
  // A one-pole low-pass whose cut-off moves over the burst; 0 leaves the noise unfiltered.
  float lowPassStart = 0.0f;
  float lowPassEnd = 0.0f;
  std::uint32_t seed = 1;
};

AudioClip MakeSilentClip(std::string name, double seconds, int sampleRate = 44100);

// Adds (mixes into) the clip from start for length seconds; what falls past the clip's end is
// dropped. Only the first channel is generated for mono clips; stereo clips get it on both.
void AddTone(AudioClip& clip, double start, double length, const ToneSpec& tone);
void AddNoise(AudioClip& clip, double start, double length, const NoiseSpec& noise);

// Scales the clip so that its loudest sample has magnitude peak (no change when silent).
void NormalizePeak(AudioClip& clip, float peak);

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
float MidiNoteFrequency(int note);

}  // namespace engine
