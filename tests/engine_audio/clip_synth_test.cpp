/*
 * Checks generated sounds by measuring their samples. Tones and noise are added to silent clips of
 * a fixed length, then pitch is judged by counting sign changes, brightness by the step between
 * neighbouring samples, and level by single samples. Most specs use an envelope that stays at full
 * gain, so that fades don't disturb the measurements.
 */
#include "engine/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AudioClip;
using engine::Envelope;
using engine::NoiseSpec;
using engine::ToneSpec;
using engine::Waveform;

// Counts sign changes between neighbours in the range first to last, with last excluded. Zero
// counts as positive, so silence gives 0. A sine changes sign twice per cycle, so 440 Hz over one
// second gives about 880.
int ZeroCrossings(const AudioClip& clip, long long first, long long last) {
  int crossings = 0;
  for (long long i = first + 1; i < last; ++i) {
    if ((clip.samples()[i - 1] < 0.0f) != (clip.samples()[i] < 0.0f)) ++crossings;
  }
  return crossings;
}

// How much the signal changes from one sample to the next: high for bright noise, low for dull.
double Roughness(const AudioClip& clip) {
  double sum = 0.0;
  for (size_t i = 1; i < clip.samples().size(); ++i) sum += std::fabs(clip.samples()[i] - clip.samples()[i - 1]);
  return sum / clip.samples().size();
}

TEST(EnvelopeTest, FollowsAttackDecaySustainRelease) {
  const Envelope envelope{0.1f, 0.2f, 0.5f, 0.1f, 1.0f};
  struct Point {
    float t;
    float gain;
  };
  // With a length of 1.0, t = 0.2 is halfway down the decay from 1 to 0.5, giving 0.75. The
  // release starts at 0.9, so t = 0.95 is halfway from 0.5 to 0, giving 0.25.
  const Point points[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f},
                          {0.5f, 0.5f}, {0.95f, 0.25f}, {1.0f, 0.0f}, {1.5f, 0.0f}};
  for (const Point& point : points) {
    EXPECT_NEAR(envelope.Gain(point.t, 1.0f), point.gain, 1e-5f) << "t = " << point.t;
  }
  const Envelope strike = Envelope::Percussive(0.0f, 0.5f, 3.0f);
  // Halfway through the decay half the gain would remain on a straight line; the exponent 3 makes
  // it 0.5^3 = 0.125.
  EXPECT_NEAR(strike.Gain(0.25f, 1.0f), 0.125f, 1e-5f) << "a shaped decay falls faster at first";
  EXPECT_FLOAT_EQ(strike.Gain(0.6f, 1.0f), 0.0f);
}

TEST(ClipSynthTest, ToneHasItsPitchAndSlidesToTheEndPitch) {
  AudioClip clip = engine::MakeSilentClip("tone", 1.0, 48000);
  ASSERT_EQ(clip.frameCount(), 48000);
  ToneSpec tone;
  tone.frequency = 440.0f;
  tone.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  engine::AddTone(clip, 0.0, 1.0, tone);
  EXPECT_NEAR(ZeroCrossings(clip, 0, 48000), 880, 2);

  AudioClip slide = engine::MakeSilentClip("slide", 1.0, 48000);
  tone.frequency = 100.0f;
  tone.endFrequency = 400.0f;
  engine::AddTone(slide, 0.0, 1.0, tone);
  const int early = ZeroCrossings(slide, 0, 4800);
  const int late = ZeroCrossings(slide, 43200, 48000);
  // The factors fit a slide by equal ratios. In the middle of the first tenth the pitch is 100 *
  // 4^0.05, about 107 Hz, and in the middle of the last tenth it is about 400 / 1.07 = 373 Hz.
  EXPECT_NEAR(early, 2 * 100 * 0.1 * 1.07, 3);
  EXPECT_NEAR(late, 2 * 400 * 0.1 * 0.93, 4);
}

TEST(ClipSynthTest, SoundsAreMixedInAtTheirTimeAndCutAtTheClipEnd) {
  AudioClip clip = engine::MakeSilentClip("layered", 0.1, 1000);
  ToneSpec square;
  square.waveform = Waveform::Square;
  // One cycle is 100 samples at this rate, so the 50 samples that fit after 0.05 s all lie in the
  // positive half of the wave.
  square.frequency = 10.0f;
  square.amplitude = 0.25f;
  square.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  engine::AddTone(clip, 0.05, 1.0, square);  // runs past the end
  engine::AddTone(clip, 0.05, 1.0, square);
  EXPECT_EQ(clip.frameCount(), 100);
  EXPECT_FLOAT_EQ(clip.samples()[49], 0.0f);
  EXPECT_FLOAT_EQ(clip.samples()[50], 0.5f) << "two layers add up";

  // The peak is 0.5, so every sample is scaled by 1.6.
  engine::NormalizePeak(clip, 0.8f);
  EXPECT_FLOAT_EQ(clip.samples()[50], 0.8f);
}

TEST(ClipSynthTest, LowPassDullsNoiseAndTheSeedRepeatsIt) {
  auto burst = [](float lowPass, unsigned seed) {
    AudioClip clip = engine::MakeSilentClip("noise", 0.5, 44100);
    NoiseSpec noise;
    noise.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
    noise.lowPassStart = lowPass;
    noise.lowPassEnd = lowPass;
    noise.seed = seed;
    engine::AddNoise(clip, 0.0, 0.5, noise);
    return clip;
  };
  const AudioClip bright = burst(0.0f, 7);
  // The seed is the same as for the bright burst, so the filter alone accounts for the difference
  // in roughness.
  const AudioClip dull = burst(500.0f, 7);
  EXPECT_LT(Roughness(dull), 0.2 * Roughness(bright));
  EXPECT_EQ(burst(0.0f, 7).samples(), bright.samples());
  EXPECT_NE(burst(0.0f, 8).samples(), bright.samples());
  // The burst sets no level of its own, so this bound rests on the default of NoiseSpec.
  for (float sample : bright.samples()) ASSERT_LE(std::fabs(sample), 0.5f);
}

TEST(ClipSynthTest, MidiNotesAreEqualTempered) {
  EXPECT_FLOAT_EQ(engine::MidiNoteFrequency(69), 440.0f);
  EXPECT_FLOAT_EQ(engine::MidiNoteFrequency(81), 880.0f);
  // Note 60 is nine semitones below 69: 440 * 2^(-9/12) = 261.6256.
  EXPECT_NEAR(engine::MidiNoteFrequency(60), 261.6256f, 1e-3f);
}

}  // namespace
