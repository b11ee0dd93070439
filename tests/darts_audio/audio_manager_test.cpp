/*
 * Runs an AudioManager inside an engine runtime with a NullAudioDevice, then compares the volumes
 * on its players with what the device recorded as heard. SetUp opens the preference store and
 * installs the device before a test builds its manager, since the manager takes that store and its
 * sources play through AudioSystem. Step moves game time and device time on together by 0.1 s a
 * frame, so fades and clips advance in step. Ownership of the device passes to AudioSystem, and
 * the fixture keeps a plain pointer for reading the record.
 */
#include "darts/audio/audio_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "darts/audio/play_sound_sfx.h"
#include "darts/audio/sound_library.h"
#include "darts/core/game_frame.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/engine_audio/null_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSystem;
using engine::GameObject;
using engine::NullAudioDevice;
using engine::PreferenceStore;
using Ovrant::Darts::Common::Audio::AudioManager;
using Ovrant::Darts::Common::Audio::PlaySoundSfx;
using Ovrant::Darts::GameLogic::Core::GameFrame;
using Ovrant::Darts::Common::Audio::SoundGroup;
using Ovrant::Darts::Common::Audio::SoundLibrary;

// A 1 s fade takes ten of these frames, so its volumes move by 0.1 at a time.
constexpr float kFrame = 0.1f;

// Makes a mono clip of one steady, non-zero sample value; 0.2 s gives 9600 samples. The name is
// the key by which tests look the clip up in the device's record.
AudioClipPtr Clip(const char* name, double seconds = 5.0) {
  return std::make_shared<AudioClip>(name, 48000, 1,
                                     std::vector<float>(static_cast<size_t>(seconds * 48000), 0.25f));
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prefs_.Open(dir_));
    auto device = std::make_unique<NullAudioDevice>();
    // The pointer has to be taken before the move below, which leaves the local unique_ptr null.
    device_ = device.get();
    ASSERT_TRUE(AudioSystem::UseDevice(std::move(device), engine::AudioFormat{48000, 2, 480}));
    // Fixes the engine's random sequence, so that draws from it repeat from run to run.
    engine::Random::InitState(7);
  }
  // Runs before the fixture's members are destroyed, so audio shuts down while the runtime still
  // exists.
  void TearDown() override { AudioSystem::Shutdown(); }

  // Built inactive so that the scene-set groups are in place before the creation hooks run.
  AudioManager* CreateManager(std::vector<SoundGroup> groups = DefaultGroups()) {
    GameObject* object = GameObject::Create("AudioManager");
    object->SetActive(false);
    object->AddComponent<SoundLibrary>()->soundGroups = std::move(groups);
    // The manager shares the fixture's store: a test can place values in prefs_ before this call
    // and read the manager's writes there afterwards.
    AudioManager* manager = object->AddComponent<AudioManager>(prefs_);
    object->SetActive(true);
    return manager;
  }
  // Two clips in Hit give the random pick a choice, while the single clip in Tap makes the heard
  // name predictable. The ids have to match SFX_HIT and SFX_TAP, by which the tests play them.
  static std::vector<SoundGroup> DefaultGroups() {
    return {SoundGroup{"Hit", {Clip("hit-a", 0.2), Clip("hit-b", 0.2)}}, SoundGroup{"Tap", {Clip("tap", 0.05)}}};
  }

  // One frame of game time, with the device pulling what that frame plays.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The game frame comes first so that the device pulls the volumes just set; the other way
      // round its record would lag one frame behind.
      runtime_.Frame(kFrame);
      device_->Advance(kFrame);
    }
  }
  float Volume(AudioManager* manager, int player) const { return manager->musicSources[player]->volume(); }

  engine::Runtime runtime_;
  // Declared before dir_, which refers to its path, and before prefs_, so the store is destroyed
  // ahead of the directory object.
  test_support::ScratchDir scratch_{"darts-audio"};
  const fs::path& dir_ = scratch_.path();
  PreferenceStore prefs_;
  NullAudioDevice* device_ = nullptr;
  // Captures from construction on, so messages logged while a manager is being created are
  // included.
  engine::LogCapture log_;
};

// An absent key reads as on, and the default is not stored, so HasKey stays false after creation.
TEST_F(AudioManagerTest, FreshInstallHasBothSwitchesOnAndWritesNothing) {
  AudioManager* manager = CreateManager();
  EXPECT_TRUE(manager->MusicOn());
  EXPECT_TRUE(manager->SfxOn());
  EXPECT_FALSE(prefs_.HasKey("music_on"));
  EXPECT_FALSE(prefs_.HasKey("sfx_on"));

  const char* names[] = {"Music source 1", "Music source 2", "2D sfx source"};
  engine::AudioSource* players[] = {manager->musicSources[0], manager->musicSources[1], manager->sfx2DSource};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(players[i], nullptr);
    EXPECT_EQ(players[i]->gameObject()->name(), names[i]);
    EXPECT_EQ(players[i]->transform()->parent(), manager->transform());
    EXPECT_FLOAT_EQ(players[i]->volume(), 1.0f);
    EXPECT_FALSE(players[i]->isPlaying());
  }
  // Index 0 is active although nothing plays yet, which is why the first track goes to player 1.
  EXPECT_EQ(manager->activeMusicSourceIndex, 0);
}

TEST_F(AudioManagerTest, SwitchesAreReadOnCreationAsOnOnlyForOne) {
  struct Case {
    int stored;  // -1: absent
    bool on;
  };
  // The 2 row tells "equal to 1" apart from "not zero": just a stored 1, or no value at all, means
  // on.
  const Case cases[] = {{-1, true}, {1, true}, {0, false}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs_.DeleteAll();
    if (c.stored >= 0) {
      prefs_.SetInt("music_on", c.stored);
      prefs_.SetInt("sfx_on", c.stored);
    }
    AudioManager* manager = CreateManager();
    EXPECT_EQ(manager->MusicOn(), c.on);
    EXPECT_EQ(manager->SfxOn(), c.on);
    EXPECT_FLOAT_EQ(Volume(manager, 0), c.on ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Volume(manager, 1), c.on ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(manager->sfx2DSource->volume(), c.on ? 1.0f : 0.0f);
  }
}

TEST_F(AudioManagerTest, SwitchesPersistAcrossRuns) {
  AudioManager* manager = CreateManager();
  // The test makes no save call, so the switch itself has to bring the value into the file.
  manager->MusicOn(false);
  manager->SfxOn(false);
  EXPECT_FLOAT_EQ(Volume(manager, 0), 0.0f);
  EXPECT_FLOAT_EQ(manager->sfx2DSource->volume(), 0.0f);

  // The running store owns the file, so a reader sees the saved values read-only.
  PreferenceStore nextRun;
  nextRun.Open(dir_);
  ASSERT_TRUE(nextRun.isHeldElsewhere());
  // The fallback of -1 keeps a missing key from passing as a stored 0.
  EXPECT_EQ(nextRun.GetInt("music_on", -1), 0);
  EXPECT_EQ(nextRun.GetInt("sfx_on", -1), 0);

  manager->SfxOn(true);
  PreferenceStore thirdRun;
  thirdRun.Open(dir_);
  ASSERT_TRUE(thirdRun.isHeldElsewhere());
  EXPECT_EQ(thirdRun.GetInt("sfx_on", -1), 1);
  EXPECT_FLOAT_EQ(manager->sfx2DSource->volume(), 1.0f);
}

TEST_F(AudioManagerTest, FirstTrackLandsOnTheSecondPlayerAndTheFadeFollowsTheFrames) {
  AudioManager* manager = CreateManager();
  // The fade takes its first step inside PlayMusic, so a 0.1 s frame has to have run beforehand.
  runtime_.Frame(kFrame);
  manager->PlayMusic(Clip("menu"), 1.0f, true);
  EXPECT_EQ(manager->activeMusicSourceIndex, 1);
  engine::AudioSource* menuPlayer = manager->musicSources[1];
  EXPECT_EQ(menuPlayer->clip()->name(), "menu");
  EXPECT_TRUE(menuPlayer->loop());
  EXPECT_TRUE(menuPlayer->isPlaying());
  // Nine frames would finish the 1 s fade, as PlayMusic already took the first of its ten steps;
  // twelve leave a margin.
  Step(12);

  // The battle track fades in on the first player while the menu track fades out.
  manager->PlayMusic(Clip("battle"), 1.0f, true);
  EXPECT_EQ(manager->activeMusicSourceIndex, 0);
  // Volumes are checked before stepping, so pass 1 sees PlayMusic's own step. At step 3 the battle
  // track is at 0.3 and the menu track at 0.7.
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    // The first step runs inside PlayMusic, one more with every frame.
    EXPECT_NEAR(Volume(manager, 0), 0.1f * step, 1e-4f);
    EXPECT_NEAR(Volume(manager, 1), 1.0f - 0.1f * step, 1e-4f);
    Step();
  }
  Step(3);
  EXPECT_FLOAT_EQ(Volume(manager, 0), 1.0f);
  EXPECT_FLOAT_EQ(Volume(manager, 1), 0.0f);
  EXPECT_EQ(runtime_.routineCount(), 0) << "the fade ends once it has reached its targets";

  // The old track goes on playing, silent.
  EXPECT_TRUE(menuPlayer->isPlaying());
  EXPECT_FLOAT_EQ(device_->LastHeard("menu")->lastVolume, 0.0f);
  EXPECT_FLOAT_EQ(device_->LastHeard("battle")->lastVolume, 1.0f);
}

TEST_F(AudioManagerTest, ASecondChangeReplacesTheRunningFadeAndSilencesTheFirstTrack) {
  AudioManager* manager = CreateManager();
  runtime_.Frame(kFrame);
  manager->PlayMusic(Clip("menu"), 1.0f, true);
  Step(12);
  manager->PlayMusic(Clip("battle"), 1.0f, true);
  // PlayMusic's step and these three frames bring the battle track to 0.4, so the next change cuts
  // its fade off part way.
  Step(3);
  manager->PlayMusic(Clip("menu again"), 1.0f, true);
  // One routine, not two: a surviving old fade would go on writing the same two volumes.
  EXPECT_EQ(runtime_.routineCount(), 1);
  Step(15);
  EXPECT_EQ(manager->musicSources[1]->clip()->name(), "menu again");
  EXPECT_FLOAT_EQ(Volume(manager, 1), 1.0f);
  EXPECT_FLOAT_EQ(Volume(manager, 0), 0.0f);
  EXPECT_FLOAT_EQ(device_->LastHeard("battle")->lastVolume, 0.0f);
  EXPECT_EQ(runtime_.routineCount(), 0);
}

TEST_F(AudioManagerTest, WithMusicOffANewTrackFadesToSilenceAndSwitchingOnBringsBackOnlyIt) {
  AudioManager* manager = CreateManager();
  runtime_.Frame(kFrame);
  manager->PlayMusic(Clip("menu"), 1.0f, true);
  Step(12);
  manager->MusicOn(false);
  manager->PlayMusic(Clip("battle"), 1.0f, true);
  Step(12);
  EXPECT_FLOAT_EQ(Volume(manager, 0), 0.0f);
  EXPECT_FLOAT_EQ(Volume(manager, 1), 0.0f);
  // The loudest volume exposes a short blip during the fade, which the end volumes checked above
  // would miss.
  EXPECT_FLOAT_EQ(device_->LastHeard("battle")->loudestVolume, 0.0f);

  // The battle track sits on player 0. Raising both players would also bring back the menu track,
  // which is still on player 1.
  manager->MusicOn(true);
  EXPECT_FLOAT_EQ(Volume(manager, 0), 1.0f) << "the current track is heard at once";
  EXPECT_FLOAT_EQ(Volume(manager, 1), 0.0f) << "the faded-out track stays silent";
}

TEST_F(AudioManagerTest, SwitchingDuringAFadeTakesEffectAtOnceAndStaysSo) {
  AudioManager* manager = CreateManager();
  runtime_.Frame(kFrame);
  manager->PlayMusic(Clip("menu"), 1.0f, true);
  Step(12);
  manager->PlayMusic(Clip("battle"), 1.0f, true);
  Step(4);
  // The switch comes at the middle of the fade, five of ten steps in, with both tracks at 0.5.
  manager->MusicOn(false);
  // Eight frames outlast the five steps that were left, so a fade still heading for its old target
  // would raise player 0 again.
  for (int step = 0; step < 8; ++step) {
    Step();
    ASSERT_FLOAT_EQ(Volume(manager, 0), 0.0f) << step;
    ASSERT_FLOAT_EQ(Volume(manager, 1), 0.0f) << step;
  }
}

TEST_F(AudioManagerTest, AZeroLengthFadeSwitchesInItsFirstStep) {
  AudioManager* manager = CreateManager();
  runtime_.Frame(kFrame);
  manager->PlayMusic(Clip("menu"), 1.0f, true);
  Step(12);
  // No frame runs before the checks, so the whole change has to happen inside PlayMusic.
  manager->PlayMusic(Clip("battle"), 0.0f, false);
  EXPECT_FLOAT_EQ(Volume(manager, 0), 1.0f);
  EXPECT_FLOAT_EQ(Volume(manager, 1), 0.0f);
  EXPECT_FALSE(manager->musicSources[0]->loop());
}

TEST_F(AudioManagerTest, EffectsPlayByNameAtTheSwitchVolumeTimesTheScale) {
  AudioManager* manager = CreateManager();
  struct Case {
    bool sfxOn;
    float scale;
    float heardVolume;
  };
  // The heard volume is the switch's 1 or 0 times the scale, so a scale of 2 with effects off is
  // still 0.
  const Case cases[] = {{true, 1.0f, 1.0f}, {true, 0.5f, 0.5f}, {false, 1.0f, 0.0f}, {false, 2.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sfxOn << " x" << c.scale);
    manager->SfxOn(c.sfxOn);
    // Without this, LastHeard could return the tap of the previous case.
    device_->ClearRecord();
    manager->PlaySound2D(AudioManager::SFX_TAP, c.scale);
    Step();
    const NullAudioDevice::HeardVoice* tap = device_->LastHeard("tap");
    // Even with effects off a voice reaches the device; it is silent rather than skipped.
    ASSERT_NE(tap, nullptr);
    EXPECT_FLOAT_EQ(tap->loudestVolume, c.heardVolume);
    EXPECT_FALSE(tap->loop);
  }
}

TEST_F(AudioManagerTest, EachPlayPicksAClipOfTheGroupAtRandom) {
  AudioManager* manager = CreateManager();
  for (int i = 0; i < 40; ++i) {
    manager->PlaySound2D(AudioManager::SFX_HIT);
    Step();
  }
  // The sum shows that one play starts exactly one clip. An even split would be 20 each, so the
  // lower bounds of 5 are loose and fail only when one clip is hardly picked.
  EXPECT_EQ(device_->TimesHeard("hit-a") + device_->TimesHeard("hit-b"), 40);
  EXPECT_GT(device_->TimesHeard("hit-a"), 5);
  EXPECT_GT(device_->TimesHeard("hit-b"), 5);
}

TEST_F(AudioManagerTest, AnUnknownEffectIsLoggedAndNothingPlays) {
  AudioManager* manager = CreateManager();
  manager->PlaySound2D("Boom");
  Step();
  EXPECT_TRUE(log_.Contains("Sound library doesn't exist audio clip Boom"));
  EXPECT_TRUE(device_->heard().empty());
  EXPECT_EQ(AudioSystem::Mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioManagerTest, ContentErrorsInTheLibraryAreReported) {
  AudioManager* manager = CreateManager({SoundGroup{"Hit", {Clip("first", 0.2)}}, SoundGroup{"Hit", {Clip("second", 0.2)}},
                                         SoundGroup{"Empty", {}}});
  // Checked before any play, so the duplicate id must be reported during creation.
  EXPECT_TRUE(log_.Contains("Hit"));
  manager->PlaySound2D("Hit");
  manager->PlaySound2D("Empty");
  Step();
  // The first group with an id wins, and the clips of a later group with the same id are not
  // reached.
  EXPECT_EQ(device_->TimesHeard("first"), 1);
  EXPECT_EQ(device_->TimesHeard("second"), 0);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2);
}

TEST_F(AudioManagerTest, SceneObjectsPlayTheirEffectThroughTheGameFramesManager) {
  AudioManager* manager = CreateManager();
  PlaySoundSfx* button = GameObject::Create("Button")->AddComponent<PlaySoundSfx>();
  button->soundName = AudioManager::SFX_TAP;

  // With no GameFrame there is no manager to reach, so the press stays silent.
  button->PlaySoundSFX();
  Step();
  EXPECT_TRUE(device_->heard().empty());
  EXPECT_FALSE(GameFrame::HasInstance()) << "a sound never creates the game frame";

  GameFrame* frame = GameObject::Create("GameFrame")->AddComponent<GameFrame>();
  // The button itself is unchanged; it becomes audible because it finds its manager through the
  // GameFrame.
  frame->audioManager = manager;
  button->PlaySoundSFX();
  Step();
  ASSERT_NE(device_->LastHeard("tap"), nullptr);
  EXPECT_FLOAT_EQ(device_->LastHeard("tap")->loudestVolume, 1.0f);
}

}  // namespace
