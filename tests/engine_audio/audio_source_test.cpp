/*
 * Tests the audio source component from the game's side: its play state, its settings and its ties
 * to the object's life. Each test sets up a source, advances the null device by hand to let
 * playback time pass, then reads the result from the source, the shared mixer or the device's
 * record. The audio system must get its device before a test plays anything, and is shut down
 * after each test so that no voice carries over.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "tests/engine_audio/null_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace {

using namespace engine;

AudioClipPtr Clip(const char* name, double seconds) {
  return std::make_shared<AudioClip>(name, 48000, 1, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.5f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<NullAudioDevice>();
    // Ownership moves to the audio system on the next line, so this raw pointer is kept to drive
    // the device during the test.
    device_ = device.get();
    ASSERT_TRUE(AudioSystem::UseDevice(std::move(device), AudioFormat{48000, 1, 480}));
    source_ = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioSystem::Shutdown(); }

  Runtime runtime_;
  NullAudioDevice* device_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsItsClipAndLoopAndVolumeApplyWhilePlaying) {
  source_->set_clip(Clip("music", 0.05));
  source_->Play();
  device_->Advance(0.03);
  EXPECT_NEAR(source_->time(), 0.03f, 1e-4f);
  source_->set_loop(true);
  source_->set_volume(0.25f);
  // Playback goes from 0.03 s to 0.13 s, well past the end of the 0.05 s clip, so only the new
  // loop flag can keep it going.
  device_->Advance(0.1);
  EXPECT_TRUE(source_->isPlaying()) << "looping was switched on mid-play";
  EXPECT_FLOAT_EQ(device_->LastHeard("music")->lastVolume, 0.25f);

  source_->Play();
  EXPECT_FLOAT_EQ(source_->time(), 0.0f);
  EXPECT_EQ(AudioSystem::Mixer().ActiveVoiceCount(), 1) << "one clip per source";
  source_->set_loop(false);
  // The restart put the position back at 0, so 0.06 s passes the end once looping is off.
  device_->Advance(0.06);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndFollowTheSourceVolume) {
  source_->set_clip(Clip("music", 1.0));
  source_->set_loop(true);
  source_->Play();
  source_->PlayOneShot(Clip("hit", 0.5), 0.5f);
  source_->PlayOneShot(Clip("hit", 0.5), 1.0f);
  EXPECT_EQ(AudioSystem::Mixer().ActiveVoiceCount(), 3);
  device_->Advance(0.01);
  // Looked up by index because both one-shots share the name "hit" and LastHeard would return the
  // later, louder one.
  EXPECT_FLOAT_EQ(device_->heard()[1].lastVolume, 0.5f);
  source_->set_volume(0.0f);
  device_->Advance(0.01);
  // Both hits last 0.5 s and are still playing here, so the source volume must reach running
  // one-shots as well as the clip.
  for (const NullAudioDevice::HeardVoice& voice : device_->heard()) EXPECT_FLOAT_EQ(voice.lastVolume, 0.0f) << voice.clipName;
  source_->Stop();
  EXPECT_EQ(AudioSystem::Mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSoundAndCopiesStartSilent) {
  source_->set_clip(Clip("music", 1.0));
  source_->set_loop(true);
  source_->set_volume(0.5f);
  source_->Play();
  AudioSource* copy = Instantiate(*source_);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->clip(), source_->clip());
  EXPECT_FLOAT_EQ(copy->volume(), 0.5f);
  EXPECT_TRUE(copy->loop());

  source_->gameObject()->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  copy->Play();
  Destroy(copy->gameObject());
  // Destroy gets a frame to take effect before the voices are counted.
  runtime_.Frame(0.016f);
  EXPECT_EQ(AudioSystem::Mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  GameObject* object = GameObject::Create("ambience");
  // The object is inactive while the component is added, so the clip and the flag are in place
  // before it is first enabled.
  object->SetActive(false);
  AudioSource* ambience = object->AddComponent<AudioSource>();
  ambience->set_clip(Clip("wind", 1.0));
  ambience->playOnAwake = true;
  EXPECT_FALSE(ambience->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(ambience->isPlaying());
}

}  // namespace
