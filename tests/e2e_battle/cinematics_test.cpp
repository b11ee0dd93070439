#include "battle_fixture.h"
#include "content/windows/rating_window.h"
#include "darts/battle/dart_target.h"
#include "darts/core/game_const_define.h"
#include "engine/render/camera.h"

namespace e2e_battle {
namespace {

constexpr int kMatchFrames = 60 * 60 * 20;

TEST_F(BattleTest, RoundEndCloseUpSeesTheDartsAndGivesTheCamerasBack)
{
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    engine::Camera* perspective = battle()->cameraPerspec.get();
    const uint32_t sceneMask = perspective->cullingMask;
    const uint32_t closeUpLayers = engine::LayerMask::GetMask(
        {Core::GameConstDefine::DART_LAYER_NAME, Core::GameConstDefine::DART_UISCORE_LAYER_NAME});
    ASSERT_NE(sceneMask & closeUpLayers, closeUpLayers);

    ASSERT_TRUE(PlayUntil([&] { return landings.size() == 3; }, 1200));
    Idle(1.5f);
    EXPECT_TRUE(perspective->enabled());
    EXPECT_FALSE(battle()->cameraOrtho->enabled());
    EXPECT_EQ(perspective->cullingMask & closeUpLayers, closeUpLayers);
    EXPECT_EQ(perspective->transform()->parent(), battle()->camPerspecParent.get());
    EXPECT_EQ(battle()->dartTarget->usedDartShadowList.size(), 3u);

    Idle(1.5f);
    EXPECT_FALSE(perspective->enabled());
    EXPECT_TRUE(battle()->cameraOrtho->enabled());
    EXPECT_TRUE(battle()->cameraUIScore->enabled());
    EXPECT_EQ(perspective->cullingMask, sceneMask);
    EXPECT_EQ(perspective->transform()->parent(), battle()->transform());
    EXPECT_TRUE(battle()->dartTarget->usedDartShadowList.empty());
    EXPECT_EQ(battle()->playerDartList.size(), 3u);
    EXPECT_TRUE(battle()->canShoot);
}

// The fifteenth finished game of a player who has not rated asks for a
// rating instead of showing the result; the sixteenth shows the result.
class RatingPromptTest : public BattleTest {
protected:
    // A 301 played to its end as the player's fifteenth game: the rating
    // prompt stands in for the result.
    void PlayTheFifteenthGame()
    {
        Ovrant::Darts::Content::Windows::RegisterCommentWindowScene();
        Start(Core::EGameMode::Battle_301, Core::EDifficulty::Easy);
        for (int i = 0; i < 14; ++i)
            profile()->IncrementPlayRound();
        ASSERT_TRUE(PlayUntil([&] { return battle()->isBattleOver; }, kMatchFrames));
        ASSERT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::CommentUIScene); }, 600));
    }
};

TEST_F(RatingPromptTest, EveryFifteenthGameAsksForARating)
{
    ASSERT_NO_FATAL_FAILURE(PlayTheFifteenthGame());
    EXPECT_FALSE(WindowShown(EUISceneEnum::ResultUIScene));
    EXPECT_EQ(profile()->PlayRound(), 15);

    UIManager::Instance()->CloseUIWindow(EUISceneEnum::CommentUIScene);
    frame()->RetryBattle();
    ASSERT_TRUE(PlayUntil([&] { return battle()->isBattleOver; }, kMatchFrames));
    ASSERT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::ResultUIScene); }, 600));
    EXPECT_EQ(profile()->PlayRound(), 16);
}

// The rating prompt that stands in for the result is a dialog: the back key
// answers it as LATER does, and the result window follows.
TEST_F(RatingPromptTest, TheBackKeyOnItAfterAMatchShowsTheResult)
{
    ASSERT_NO_FATAL_FAILURE(PlayTheFifteenthGame());
    Idle(0.5f);

    frame()->OnBackPressed();
    ASSERT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::ResultUIScene); }, 600));
    EXPECT_TRUE(harness->backend().StepUntil([&] { return !WindowShown(EUISceneEnum::CommentUIScene); }, 120))
        << "the prompt shrinks away";
    EXPECT_TRUE(WindowShown(EUISceneEnum::ResultUIScene));
    EXPECT_FALSE(profile()->Rated());
}

}  // namespace
}  // namespace e2e_battle
