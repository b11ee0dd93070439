/*
 * Checks the clips that SynthesizeGameSounds builds by reading their samples directly, with no
 * runtime or audio device. Effects must be short, audible and grouped under unique ids, and the
 * two music tracks must loop without an audible jump.
 */
#include "darts/audio/game_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "darts/audio/audio_manager.h"

namespace {

using Ovrant::Darts::Common::Audio::AudioManager;
using Ovrant::Darts::Common::Audio::GameSounds;
using Ovrant::Darts::Common::Audio::SoundGroup;

// Largest absolute sample, so negative swings count too; a clip without samples gives 0.
float Peak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (float sample : clip.samples()) peak = std::max(peak, std::fabs(sample));
  return peak;
}

TEST(GameSoundsTest, EveryNamedEffectHasAUniqueNonEmptyGroupOfAudibleClips) {
  const GameSounds sounds = Ovrant::Darts::Common::Audio::SynthesizeGameSounds();
  std::set<std::string> ids;
  for (const SoundGroup& group : sounds.soundGroups) {
    EXPECT_TRUE(ids.insert(group.groupID).second) << "duplicate group " << group.groupID;
    EXPECT_FALSE(group.group.empty()) << group.groupID;
    for (const engine::AudioClipPtr& clip : group.group) {
      // Fatal on null, because the checks below dereference the clip.
      ASSERT_NE(clip, nullptr) << group.groupID;
      EXPECT_GT(Peak(*clip), 0.3f) << clip->name();
      EXPECT_LE(Peak(*clip), 1.0f) << clip->name();
      EXPECT_LT(clip->lengthSeconds(), 1.5) << "effects are short: " << clip->name();
    }
  }
  // The loop above accepts whatever groups exist; this one makes sure that the five named effects
  // are among them.
  for (const char* name : {AudioManager::SFX_HIT, AudioManager::SFX_WIN, AudioManager::SFX_LOSE,
                           AudioManager::SFX_TAP, AudioManager::SFX_EXCHANGE}) {
    EXPECT_EQ(ids.count(name), 1u) << name;
  }
}

TEST(GameSoundsTest, MusicLoopsRepeatWithoutAClick) {
  const GameSounds sounds = Ovrant::Darts::Common::Audio::SynthesizeGameSounds();
  for (const engine::AudioClipPtr& music : {sounds.gameBgm, sounds.battleBgm}) {
    ASSERT_NE(music, nullptr);
    SCOPED_TRACE(music->name());
    EXPECT_GT(music->lengthSeconds(), 4.0);
    EXPECT_GT(Peak(*music), 0.3f);
    EXPECT_LE(Peak(*music), 1.0f);
    // Every note has died away by the end, so the jump back to the start is inaudible.
    EXPECT_LT(std::fabs(music->samples().back()), 0.01f);
    // With both ends under 0.01, the step across the loop point stays below 0.02.
    EXPECT_LT(std::fabs(music->samples().front()), 0.01f);
  }
}

}  // namespace
