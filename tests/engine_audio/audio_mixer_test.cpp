/*
 * Checks the mixer's arithmetic and voice bookkeeping without sound hardware. Synthetic clips with
 * known sample values are played, a few frames are rendered into a buffer, and the samples are
 * compared with values worked out by hand. The fixture prepares a mono 48 kHz mixer before each
 * test, and a test that needs another channel count prepares it again. The last test drives the
 * mixer through the null device, which snapshots the voices before each pull.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine_audio/null_audio_device.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioFormat;
using engine::AudioMixer;
using engine::NullAudioDevice;
using engine::VoiceId;

AudioClipPtr ConstantClip(const char* name, float level, int frames, int rate = 48000,
                          int channels = 1) {
  return std::make_shared<AudioClip>(name, rate, channels,
                                     std::vector<float>(static_cast<size_t>(frames) * channels, level));
}

// 0, 1, 2, ... so a sample tells which clip frame was read.
AudioClipPtr RampClip(int frames, int rate = 48000) {
  // Frame i holds i / 1000, so an output of 0.039 means that frame 39 was read. Clips of up to
  // 1000 frames stay below full scale, where clamping would hide the position.
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / 1000.0f;
  return std::make_shared<AudioClip>("ramp", rate, 1, std::move(samples));
}

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(1); }
  void Prepare(int channels) {
    mixer_.Prepare(AudioFormat{48000, channels, 64});
    // Filled with 99, a value that a clamped mix cannot produce, so a sample that Mix leaves
    // unwritten fails its check. The size limits Mix to 64 frames per call.
    out_.assign(64 * channels, 99.0f);
  }
  void Mix(int frames) { mixer_.Mix(out_.data(), frames); }

  AudioMixer mixer_;
  std::vector<float> out_;
};

// The expected sample is levelA * volumeA + levelB * volumeB, limited to -1..1: 0.4 * 0.5 + 0.4 *
// 0.25 = 0.3, while 0.8 + 0.7 = 1.5 becomes 1.0.
struct SumCase {
  float levelA, volumeA, levelB, volumeB, expected;
};

TEST_F(AudioMixerTest, SumsVoicesScaledByVolumeAndClamps) {
  const SumCase cases[] = {
      {0.3f, 1.0f, 0.5f, 1.0f, 0.8f},    // plain sum
      {0.4f, 0.5f, 0.4f, 0.25f, 0.3f},   // each voice scaled
      {0.8f, 1.0f, 0.7f, 1.0f, 1.0f},    // clamped at full scale
      {-0.8f, 1.0f, -0.7f, 1.0f, -1.0f},
      {0.5f, 0.0f, 0.0f, 1.0f, 0.0f},    // a muted voice adds nothing
  };
  for (const SumCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelA << "*" << c.volumeA << " + " << c.levelB << "*" << c.volumeB);
    // The clips of the previous case have played only 32 of their 1000 frames, so they would add
    // to this sum if they were not stopped.
    mixer_.StopAll();
    mixer_.Play(ConstantClip("a", c.levelA, 1000), c.volumeA, false);
    mixer_.Play(ConstantClip("b", c.levelB, 1000), c.volumeB, false);
    Mix(32);
    // The check starts at frame 0, so a new voice must sound at its given volume at once, with no
    // fade in.
    for (int i = 0; i < 32; ++i) ASSERT_FLOAT_EQ(out_[i], c.expected) << "frame " << i;
  }
}

TEST_F(AudioMixerTest, OneShotEndsAndFreesItsVoiceWhileALoopWraps) {
  const VoiceId oneShot = mixer_.Play(ConstantClip("short", 0.5f, 40), 1.0f, false);
  const VoiceId loop = mixer_.Play(RampClip(50), 1.0f, true);
  // One 64-frame mix covers both events: the 40-frame one-shot ends inside it, and the 50-frame
  // loop wraps, so frame 63 reads clip frame 63 - 50 = 13.
  Mix(64);
  EXPECT_FLOAT_EQ(out_[39], 0.5f + 0.039f);
  EXPECT_FLOAT_EQ(out_[40], 0.040f) << "the one-shot stops after its last frame";
  EXPECT_FLOAT_EQ(out_[49], 0.049f);
  EXPECT_FLOAT_EQ(out_[50], 0.0f) << "the loop starts over";
  EXPECT_FLOAT_EQ(out_[63], 0.013f);
  EXPECT_FALSE(mixer_.IsPlaying(oneShot));
  EXPECT_TRUE(mixer_.IsPlaying(loop));
  EXPECT_EQ(mixer_.ActiveVoiceCount(), 1);
}

TEST_F(AudioMixerTest, ResamplesToTheOutputRateKeepingTheLength) {
  // 100 frames at 24 kHz last as long as 200 frames at 48 kHz.
  const VoiceId voice = mixer_.Play(RampClip(100, 24000), 1.0f, false);
  // Each output frame moves half a source frame: output 2 reads source frame 1, and output 3 reads
  // position 1.5, halfway between 0.001 and 0.002.
  Mix(64);
  EXPECT_FLOAT_EQ(out_[2], 0.001f);
  EXPECT_NEAR(out_[3], 0.0015f, 1e-6f) << "between two source frames the value is interpolated";
  Mix(64);
  // Three mixes make 192 of the 200 output frames, so the voice is still alive; the fourth passes
  // the end and frees it.
  Mix(64);
  EXPECT_TRUE(mixer_.IsPlaying(voice));
  EXPECT_NEAR(mixer_.PlaybackSeconds(voice), 192.0 / 48000.0, 1e-9);
  Mix(64);
  EXPECT_FALSE(mixer_.IsPlaying(voice));
}

TEST_F(AudioMixerTest, MapsChannelsBetweenClipAndOutput) {
  Prepare(2);
  mixer_.Play(ConstantClip("mono", 0.25f, 100), 1.0f, false);
  Mix(8);
  EXPECT_FLOAT_EQ(out_[0], 0.25f);
  EXPECT_FLOAT_EQ(out_[1], 0.25f) << "mono reaches both speakers";

  Prepare(1);
  // The mono clip has frames left, and its 0.25 must not be added to the stereo average.
  mixer_.StopAll();
  // Samples are interleaved, so these four floats are two frames of left 0.2 and right 0.6.
  auto stereo = std::make_shared<AudioClip>("stereo", 48000, 2, std::vector<float>{0.2f, 0.6f, 0.2f, 0.6f});
  mixer_.Play(stereo, 1.0f, false);
  Mix(2);
  EXPECT_FLOAT_EQ(out_[0], 0.4f) << "stereo folds to its average on one speaker";
}

TEST_F(AudioMixerTest, VolumeChangesGlideAcrossOneBuffer) {
  const VoiceId voice = mixer_.Play(ConstantClip("tone", 1.0f, 10000), 1.0f, true);
  // The clip is a constant 1.0, so each output sample shows the gain itself. This first buffer
  // plays at full volume, which gives the glide a known starting point.
  Mix(64);
  mixer_.SetVolume(voice, 0.0f);
  Mix(64);
  EXPECT_GT(out_[0], 0.9f);
  for (int i = 1; i < 64; ++i) ASSERT_LT(out_[i], out_[i - 1]) << "frame " << i;
  EXPECT_FLOAT_EQ(out_[63], 0.0f);
  Mix(64);
  EXPECT_FLOAT_EQ(out_[0], 0.0f);
  EXPECT_TRUE(mixer_.IsPlaying(voice)) << "a silent voice keeps its place";
}

TEST_F(AudioMixerTest, AFullMixerGivesUpTheOldestOneShotAndKeepsLoops) {
  const VoiceId music = mixer_.Play(ConstantClip("music", 0.1f, 10000), 1.0f, true);
  std::vector<VoiceId> shots;
  // Counting starts at 1 because the music already holds a voice; the one-shots fill the rest. The
  // music is the oldest voice, so only its loop flag keeps it from being replaced.
  for (int i = 1; i < AudioMixer::kMaxVoices; ++i) shots.push_back(mixer_.Play(ConstantClip("shot", 0.0f, 10000), 1.0f, false));
  EXPECT_EQ(mixer_.ActiveVoiceCount(), AudioMixer::kMaxVoices);

  const VoiceId extra = mixer_.Play(ConstantClip("extra", 0.0f, 10000), 1.0f, false);
  EXPECT_TRUE(mixer_.IsPlaying(extra));
  EXPECT_TRUE(mixer_.IsPlaying(music));
  EXPECT_FALSE(mixer_.IsPlaying(shots.front()));
  EXPECT_TRUE(mixer_.IsPlaying(shots[1]));

  // The stale id of the replaced voice no longer reaches the slot's new owner.
  ASSERT_EQ(extra.slot, shots.front().slot);
  mixer_.Stop(shots.front());
  mixer_.SetVolume(shots.front(), 0.0f);
  EXPECT_TRUE(mixer_.IsPlaying(extra));
}

TEST_F(AudioMixerTest, MasterVolumeScalesEverything) {
  mixer_.SetMasterVolume(0.5f);
  mixer_.Play(ConstantClip("a", 0.8f, 1000), 0.5f, false);
  Mix(16);
  EXPECT_FLOAT_EQ(out_[15], 0.2f);
}

TEST(NullAudioDeviceTest, RecordsWhatItHeardAndHowLoud) {
  AudioMixer mixer;
  NullAudioDevice device;
  ASSERT_TRUE(device.Open(AudioFormat{48000, 2, 256}, mixer));
  EXPECT_EQ(mixer.outputFormat().channels, 2) << "the device prepares the mixer with its format";

  const VoiceId music = mixer.Play(ConstantClip("menu", 0.5f, 48000), 0.8f, true);
  // At 100 frames this clip is shorter than the first 256-frame pull. It is still recorded, with
  // loudness 0, which tells a muted sound from one that never played.
  mixer.Play(ConstantClip("tap", 0.5f, 100), 0.0f, false);
  // 0.01 s at 48 kHz is 480 frames, pulled as 256 and then 224.
  device.Advance(0.01);
  EXPECT_EQ(device.framesPulled(), 480);
  mixer.SetVolume(music, 0.2f);
  device.Advance(0.01);

  ASSERT_EQ(device.heard().size(), 2u);
  const NullAudioDevice::HeardVoice* menu = device.LastHeard("menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->loop);
  EXPECT_FLOAT_EQ(menu->firstVolume, 0.8f);
  EXPECT_FLOAT_EQ(menu->lastVolume, 0.2f);
  EXPECT_FLOAT_EQ(menu->loudestVolume, 0.8f);
  const NullAudioDevice::HeardVoice* tap = device.LastHeard("tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_FLOAT_EQ(tap->loudestVolume, 0.0f);
  EXPECT_EQ(device.LastHeard("win"), nullptr);
  // The previous advance contained the glide from 0.8, so its peak was higher. This one plays
  // wholly at 0.2, and 0.5 * 0.2 = 0.1.
  device.Advance(0.01);
  EXPECT_NEAR(device.lastPeak(), 0.1f, 1e-6f) << "once the volume change has glided in";

  // Records are kept per voice id, so playing the same clip again adds a second record.
  mixer.Play(ConstantClip("tap", 0.5f, 100), 1.0f, false);
  device.Advance(0.01);
  EXPECT_EQ(device.TimesHeard("tap"), 2);

  device.Close();
  const long long pulled = device.framesPulled();
  device.Advance(0.01);
  EXPECT_EQ(device.framesPulled(), pulled) << "a closed device pulls nothing";
}

}  // namespace
