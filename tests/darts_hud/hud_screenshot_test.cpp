// The HUD and a zone highlight over the board as the player sees them, in a
// real window (Xvfb and Mesa when there is no screen): the lit zone shows the
// highlight's yellow over the board's paint, an unlit zone keeps its paint.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/board_viewer.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "darts/ui/battle_hud_builder.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/cricket_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "tests/render/screenshot_window.h"

namespace {

using namespace Ovrant::Darts::GameLogic;
using Ovrant::Darts::Content::BoardViewerControl;

// The base opens a 1080 by 1920 window; on top of it this fixture loads the board scene, and the
// tests judge what was drawn by reading single pixels of the rendered picture instead of asking
// objects for their state. A sample is only as fresh as the last RenderFrames call.
class HudScreenshotTest : public screenshot_test::FixedWindowTest<1080, 1920> {
protected:
    void SetUp() override
    {
        FixedWindowTest::SetUp();
        // A skip in the base's SetUp only returns from that function, so without this check the
        // scene would still be loaded after the test was skipped.
        if (IsSkipped())
            return;
        Ovrant::Darts::Content::RegisterBoardViewerScene();
        ASSERT_NE(runtime_.scenes().LoadSceneNow(Ovrant::Darts::Content::kBoardViewerScenePath), nullptr);
        viewer_ = engine::GameObject::Find("BoardViewer")->GetComponent<BoardViewerControl>();
        ASSERT_NE(viewer_, nullptr);
    }

    void TearDown() override
    {
        // The tween manager is shared by the whole process, so tweens left running would reach
        // into the next test with targets that are gone. They end before the base tears down.
        engine::TweenManager::Default().KillAll();
        FixedWindowTest::TearDown();
    }

    // Goes from board angle and radius to a world point, then through the play camera to a pixel.
    // Rows are kWidth pixels of four bytes: screen point (540.7, 960.2) is cut to (540, 960) and
    // gives byte (960 * 1080 + 540) * 4 = 4149360. The point must lie inside the window, as the
    // index is not checked.
    engine::Vec3 ColourAt(float angle, float radius) const
    {
        const Battle::DartTarget& board = *viewer_->board;
        const engine::Vec3 world = Battle::GameUtil::PointOnBoard(board.Frame(), angle, radius);
        const engine::Vec2 screen(viewer_->playCamera->WorldToScreenPoint(world));
        const size_t i = (static_cast<size_t>(screen.y) * kWidth + static_cast<size_t>(screen.x)) * 4;
        return engine::Vec3(pixels_[i], pixels_[i + 1], pixels_[i + 2]) / 255.0f;
    }

    engine::Vec3 ColourAtScreen(const engine::Vec3& screen) const
    {
        const size_t i = (static_cast<size_t>(screen.y) * kWidth + static_cast<size_t>(screen.x)) * 4;
        return engine::Vec3(pixels_[i], pixels_[i + 1], pixels_[i + 2]) / 255.0f;
    }

    // In bytes, red and green must be at least 115 and blue at most 76. White fails on blue, a
    // pure red on green.
    static bool Yellowish(const engine::Vec3& rgb) { return rgb.r > 0.45f && rgb.g > 0.45f && rgb.b < 0.3f; }

    BoardViewerControl* viewer_ = nullptr;
};

TEST_F(HudScreenshotTest, HighlightedZonesShowOverTheBoard)
{
    engine::Canvas* canvas = UI::BuildBattleHudCanvas();
    UI::CommonBattleUI* hud = UI::BuildCommonBattleUI(canvas->transform());
    Battle::DartTarget& board = *viewer_->board;
    UI::HighlightControl* highlight = UI::BuildHighlightControl(board.transform(), board.Radii());
    // The HUD puts itself away in its first frame, so that frame runs before Activate brings it
    // in.
    RenderFrames(2);

    hud->Activate(true);
    hud->NewRoundScore(Core::EPlayer::Player, 301);
    hud->NewRoundScore(Core::EPlayer::AI, 301);
    hud->SetScore(Core::EPlayer::Player, 0, 60, 241);
    hud->NewRoundAnim(2);
    highlight->HighlightZone({Core::EScoreZone::Score_06, Core::ETimesZone::Tripple}, board);
    // Adds to the triple 6 instead of replacing it, and covers both bull rings, which are sampled
    // one by one below.
    highlight->HighlightZone({Core::EScoreZone::Score_Bullseye, Core::ETimesZone::All}, board);
    // Past the banner, which passes over the board's middle.
    RenderFrames(150);

    const Battle::BoardRadii radii = board.Radii();
    // Halfway between the ring's edges, so that small errors in projection do not land the sample
    // in a neighbouring zone.
    const float triple = (radii.TrippleZoneInnerRadius + radii.TrippleZoneOutterRaidus) * 0.5f;
    // Angles run clockwise from the 20 at the top, 18 degrees to a number: the 6 is fifth after
    // the 20, so 5 * 18 = 90.
    EXPECT_TRUE(Yellowish(ColourAt(90.0f, triple))) << "triple 6";
    EXPECT_TRUE(Yellowish(ColourAt(0.0f, radii.InnerCircleRadius * 0.5f))) << "inner bull";
    EXPECT_TRUE(Yellowish(ColourAt(45.0f, (radii.InnerCircleRadius + radii.OutterCircleRadius) * 0.5f))) << "outer bull";
    // Neighbours keep the board's paint.
    EXPECT_FALSE(Yellowish(ColourAt(270.0f, triple))) << "triple 11";
    // One sector before the 6, 90 - 18 = 72, in the same ring: the light must not spill sideways.
    EXPECT_FALSE(Yellowish(ColourAt(72.0f, triple))) << "triple 13";
    // Same sector but another ring: the light must not spill outwards either.
    EXPECT_FALSE(Yellowish(ColourAt(90.0f, (radii.DoubleZoneInnerRadius + radii.DoubleZoneOutterRadius) * 0.5f)))
        << "double 6";
}

TEST_F(HudScreenshotTest, CricketMarksShowInTheirRows)
{
    engine::Canvas* canvas = UI::BuildBattleHudCanvas();
    UI::CricketBattleUI* hud = UI::BuildCricketBattleUI(canvas->transform());
    RenderFrames(2);
    hud->Activate();
    // The 40 passed here is the score text checked at the end.
    hud->SetCharacterLockSign(Core::EPlayer::Player, UI::ECricketScore::Score_20, UI::ELockSign::Unlock, 40);
    hud->SetCharacterLockSign(Core::EPlayer::AI, UI::ECricketScore::Score_Bullseye, UI::ELockSign::DoubleLock, 0);
    RenderFrames(60);

    // A row's position is used directly as a screen pixel, with no camera in between. The names
    // must match those the HUD builder gives its rows.
    const auto rowMiddle = [&](const char* parentName, const char* rowName) {
        engine::Transform* row = hud->scorePanel->Find(parentName)->Find(rowName);
        return row->position();
    };
    // The cross of the second mark meets in the row's middle.
    EXPECT_TRUE(Yellowish(ColourAtScreen(rowMiddle("PlayerLocks", "Player_20")))) << "20";
    // The bull's row carries the number 14 in its name.
    EXPECT_TRUE(Yellowish(ColourAtScreen(rowMiddle("NpcLocks", "Npc_14")))) << "bull";
    EXPECT_FALSE(Yellowish(ColourAtScreen(rowMiddle("PlayerLocks", "Player_19")))) << "19";
    // The same row on the other side stays unmarked, so the AI's mark did not land in both
    // columns.
    EXPECT_FALSE(Yellowish(ColourAtScreen(rowMiddle("PlayerLocks", "Player_14")))) << "player's bull";
    EXPECT_EQ(hud->playerScoreTxt->text(), "40");
}

}  // namespace
