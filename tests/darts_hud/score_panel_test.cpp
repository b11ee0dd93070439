/*
 * Checks the score panels of the battle HUD: what each dart writes, what a new turn clears, how
 * bad indices are refused, and how the panels slide in and leave touches alone. The content tests
 * call a panel directly or go through the HUD, then take a snapshot of the panel's texts and icons
 * and compare it whole, so an unwanted change in another slot fails too. The movement tests depend
 * on frames: positions are noted before the first frame, because that frame moves the panels
 * outside and hides the HUD.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "darts/core/game_enums.h"
#include "darts/core/game_frame.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/player_score_control.h"
#include "engine/core/log.h"
#include "hud_fixture.h"

using namespace Ovrant::Darts::GameLogic;
using Core::EGameMode;
using Core::EPlayer;
using UI::CommonBattleUI;
using UI::PlayerScoreControl;

namespace {

// What a panel shows: three dart texts, three icon visibilities, the total.
struct PanelView {
    std::array<std::string, 3> shots;
    // True while the dart's icon is still shown, which means that its slot has not been filled
    // this turn.
    std::array<bool, 3> icons;
    std::string total;
    bool operator==(const PanelView&) const = default;
};

// Reads each icon's own active flag, not its state in the hierarchy, so the snapshot does not
// depend on whether the HUD itself is shown.
PanelView Read(const PlayerScoreControl& panel)
{
    return {{panel.firstShotTxt->text(), panel.secondShotTxt->text(), panel.thirdShotTxt->text()},
            {panel.firstDart->gameObject()->activeSelf(), panel.secondDart->gameObject()->activeSelf(),
             panel.thirdDart->gameObject()->activeSelf()},
            panel.finalScoreTxt->text()};
}

class ScorePanelTest : public HudTest {
protected:
    // No frame runs here, so every test starts with the HUD as built and decides itself when the
    // first frame comes.
    void SetUp() override
    {
        hud = UI::BuildCommonBattleUI(Canvas());
        player = hud->playerScoreControl.get();
        npc = hud->npcScoreControl.get();
    }

    // The GameFrame is created on the first call and reused after that; tests that never set a
    // mode run without this object.
    void SetMode(EGameMode mode)
    {
        if (!frame)
            frame = engine::GameObject::Create("GameFrame")->AddComponent<Core::GameFrame>();
        frame->SetGameMode(mode);
    }

    CommonBattleUI* hud = nullptr;
    PlayerScoreControl* player = nullptr;
    PlayerScoreControl* npc = nullptr;
    Core::GameFrame* frame = nullptr;
};

TEST_F(ScorePanelTest, EachDartIndexFillsItsOwnSlot)
{
    player->NewRoundScore(301);
    player->SetScore(0, 60, 241);
    EXPECT_EQ(Read(*player), (PanelView{{"60", "", ""}, {false, true, true}, "241"}));
    // Skips index 1 on purpose: the middle slot must stay empty with its icon shown, while the
    // total goes from 241 to 241 - 5 = 236.
    player->SetScore(2, 5, 236);
    EXPECT_EQ(Read(*player), (PanelView{{"60", "", "5"}, {false, true, false}, "236"}));
    // A text total fills the slot the same way: the thrown dart's icon goes.
    player->SetFinalScoreString(1, 25, "BULL");
    EXPECT_EQ(Read(*player), (PanelView{{"60", "25", "5"}, {false, false, false}, "BULL"}));
}

TEST_F(ScorePanelTest, IndexOutsideTheTurnIsRejectedWithAnErrorLine)
{
    player->NewRoundScore(501);
    player->SetScore(0, 20, 481);
    const PanelView before = Read(*player);
    // Just past the last slot, just below the first, and well outside.
    for (int index : {3, -1, 7}) {
        // A fresh capture for each index, so the count below covers only this round's two calls,
        // one error line from each.
        engine::LogCapture log;
        player->SetScore(index, 60, 1);
        player->SetFinalScoreString(index, 60, "x");
        EXPECT_EQ(Read(*player), before) << index;
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 2) << index;
        EXPECT_EQ(log.lines()[0].text, "Score index invalid: " + std::to_string(index));
    }
}

TEST_F(ScorePanelTest, NewTurnClearsTheDartsAndShowsBullOnlyForAroundTheClock)
{
    const std::array<EGameMode, 6> modes = {EGameMode::Practice, EGameMode::Battle_301, EGameMode::Battle_501,
                                            EGameMode::CountUp,  EGameMode::Criket,     EGameMode::AroundTheClock};
    for (EGameMode mode : modes) {
        SetMode(mode);
        // Dirties the middle slot first, so that the new turn has a text and a hidden icon to
        // reset in every mode.
        player->SetScore(1, 3, 9);
        player->NewRoundScore(25);
        const std::string total = mode == EGameMode::AroundTheClock ? "BULL" : "25";
        EXPECT_EQ(Read(*player), (PanelView{{"", "", ""}, {true, true, true}, total})) << Core::ToString(mode);
        // In Around the Clock too, 20 stays a number; the word replaces 25, not every total.
        player->NewRoundScore(20);
        EXPECT_EQ(player->finalScoreTxt->text(), "20") << Core::ToString(mode);
    }
}

TEST_F(ScorePanelTest, HudForwardsToTheSidesPanel)
{
    hud->NewRoundScore(EPlayer::Player, 301);
    hud->NewRoundScore(EPlayer::AI, 301);
    hud->SetScore(EPlayer::AI, 0, 57, 244);
    // The number goes into the dart's slot and the string into the total, replacing the 301 set
    // above.
    hud->SetText(EPlayer::Player, 1, 19, "BULL");
    EXPECT_EQ(Read(*npc), (PanelView{{"57", "", ""}, {false, true, true}, "244"}));
    EXPECT_EQ(Read(*player), (PanelView{{"", "19", ""}, {true, false, true}, "BULL"}));
}

TEST_F(ScorePanelTest, WaitsHiddenOutsideThenSlidesIn)
{
    engine::RectTransform* playerRect = static_cast<engine::RectTransform*>(player->transform());
    engine::RectTransform* npcRect = static_cast<engine::RectTransform*>(npc->transform());
    // Must be read before the first frame, which overwrites these positions.
    const engine::Vec2 playerHome = playerRect->anchoredPosition();
    const engine::Vec2 npcHome = npcRect->anchoredPosition();
    const engine::Vec2 pauseHome = hud->pauseBtnTrans->anchoredPosition();

    Frames(1);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    // The waiting place is the offset itself, not home plus offset. The panels change only x and
    // the pause button only y.
    EXPECT_EQ(playerRect->anchoredPosition(), engine::Vec2(-hud->offset, playerHome.y));
    EXPECT_EQ(npcRect->anchoredPosition(), engine::Vec2(hud->offset, npcHome.y));
    EXPECT_EQ(hud->pauseBtnTrans->anchoredPosition(), engine::Vec2(pauseHome.x, hud->offset));

    hud->Activate(true);
    EXPECT_TRUE(hud->gameObject()->activeInHierarchy());
    Advance(hud->enterDuration * 0.5f);
    EXPECT_LT(playerRect->anchoredPosition().x, playerHome.x);
    EXPECT_GT(npcRect->anchoredPosition().x, npcHome.x);
    // Advance rounds to whole frames, so two halves can fall short of the full duration; the extra
    // frame makes sure the slide has ended before the exact comparisons.
    Advance(hud->enterDuration * 0.5f + kFrame);
    EXPECT_EQ(playerRect->anchoredPosition(), playerHome);
    EXPECT_EQ(npcRect->anchoredPosition(), npcHome);
    EXPECT_EQ(hud->pauseBtnTrans->anchoredPosition(), pauseHome);
    EXPECT_TRUE(npc->gameObject()->activeSelf());

    // Practice shows the human's panel alone.
    hud->Activate(false);
    Advance(hud->enterDuration + kFrame);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    // The flag given to Activate decides whether the AI's panel is shown, and it also takes effect
    // on a HUD that is already active.
    EXPECT_FALSE(npc->gameObject()->activeSelf());
    EXPECT_EQ(playerRect->anchoredPosition(), playerHome);
}

// The first frame normally hides the HUD and moves its parts outside. When Activate came earlier,
// that frame must not undo it, and the slide must still end at the built position.
TEST_F(ScorePanelTest, ActivatedBeforeItsFirstFrameStaysShown)
{
    const engine::Vec2 pauseHome = hud->pauseBtnTrans->anchoredPosition();
    hud->Activate(true);
    Advance(hud->enterDuration + kFrame);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_EQ(hud->pauseBtnTrans->anchoredPosition(), pauseHome);
}

TEST_F(ScorePanelTest, OnlyThePauseButtonTakesTouches)
{
    // Panels lie where the player swipes; a swipe over them must still throw.
    for (engine::Graphic* graphic : hud->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        // One comparison covers both directions: the pause button's graphic must take touches and
        // every other graphic found must not.
        const bool pause = graphic->transform() == hud->pauseBtnTrans.get();
        EXPECT_EQ(graphic->raycastTarget, pause) << graphic->gameObject()->name();
    }
    // The loop would also pass if no graphic sat on the pause button, so the button is looked up
    // separately.
    EXPECT_NE(UI::PauseButtonOf(*hud), nullptr);
}

}  // namespace
