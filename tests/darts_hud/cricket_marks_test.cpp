/*
 * Drives the cricket score panel the way a match does and reads the result back from the marks,
 * the score texts and the error log. The fixture builds a new panel for each test; most tests then
 * run one frame, activate the panel, set a side's state for a number and step time to watch the
 * marks fill. Rows are looked up by object name, so the tests also hold the panel to the names
 * used in the scene. Order matters at the start: the first frame puts an unactivated panel away,
 * and activation brings it in with clear rows.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "darts/ui/cricket_battle_ui.h"
#include "engine/core/log.h"
#include "hud_fixture.h"

using namespace Ovrant::Darts::GameLogic;
using Core::EPlayer;
using UI::CricketBattleUI;
using UI::CricketLockControl;
using UI::ECricketScore;
using UI::ELockSign;

namespace {

class CricketMarksTest : public HudTest {
protected:
    // No frame runs here, so a test can still choose whether Activate comes before or after the
    // first one.
    void SetUp() override { hud = UI::BuildCricketBattleUI(Canvas()); }

    // The row object named prefix + number, as the scene names them.
    CricketLockControl* RowNamed(EPlayer side, int number) const
    {
        engine::Transform* parent = side == EPlayer::Player ? hud->playerLockParent.get() : hud->npcLockParent.get();
        const std::string prefix = side == EPlayer::Player ? "Player_" : "Npc_";
        engine::Transform* row = parent->Find(prefix + std::to_string(number));
        // Null covers both a row that is not there and a row object without the component.
        return row ? row->gameObject()->GetComponent<CricketLockControl>() : nullptr;
    }

    // Reads the marks' own active flags, so the answer does not depend on whether a parent is
    // hidden.
    static std::array<bool, 3> Shown(const CricketLockControl& row)
    {
        std::array<bool, 3> shown{};
        for (int i = 0; i < 3; ++i)
            shown[i] = row.lockSignImgs[i]->gameObject()->activeSelf();
        return shown;
    }

    static std::array<float, 3> Fills(const CricketLockControl& row)
    {
        return {row.lockSignImgs[0]->fillAmount(), row.lockSignImgs[1]->fillAmount(),
                row.lockSignImgs[2]->fillAmount()};
    }

    // The usual start of a match. The first frame hides the panel, so it has to pass before
    // Activate shows it.
    void ActivateAfterFirstFrame()
    {
        Frames(1);
        hud->Activate();
    }

    CricketBattleUI* hud = nullptr;
};

TEST_F(CricketMarksTest, TripleFillsTheThreeMarksOneAfterAnother)
{
    ActivateAfterFirstFrame();
    CricketLockControl* row = RowNamed(EPlayer::Player, 20);
    ASSERT_NE(row, nullptr);
    // Taken before the state is set, because that call enlarges the first mark at once.
    const engine::Vec3 rest = row->lockSignImgs[0]->transform()->localScale();

    hud->SetCharacterLockSign(EPlayer::Player, ECricketScore::Score_20, ELockSign::Unlock, 0);
    EXPECT_EQ(row->curLockSign, ELockSign::Unlock);
    EXPECT_EQ(Shown(*row), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(Fills(*row), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    // The zoom starts within the call itself, adding zoomScale on all three axes before a frame
    // has run.
    EXPECT_EQ(row->lockSignImgs[0]->transform()->localScale(), rest + engine::Vec3(row->zoomScale));

    // Frame f is 0.05 f seconds in: mark i repeats mark 0 one enterDelay later.
    std::vector<std::array<float, 3>> fills;
    for (int f = 0; f <= 10; ++f) {
        // Sampling comes before the step, so fills[0] is the state right after the call and
        // fills[f] the state after f frames.
        fills.push_back(Fills(*row));
        Frames(1);
    }
    for (int f = 0; f <= 10; ++f) {
        for (int i = 1; i < 3; ++i) {
            // One enterDelay equals one frame here. At frame 4 mark 2 must match mark 0 at frame
            // 2; at frame 1 it has not started and must be 0.
            const float expected = f >= i ? fills[f - i][0] : 0.0f;
            EXPECT_NEAR(fills[f][i], expected, 1e-4f) << "frame " << f << " mark " << i;
        }
    }
    // Each mark takes fillDuration (0.3 s, six frames) to fill.
    EXPECT_GT(fills[1][0], 0.0f);
    // Five frames are 0.25 s of the 0.3 s fill, so the mark is not yet full. Mark 2 starts two
    // frames late and is full at frame 8.
    EXPECT_LT(fills[5][0], 1.0f);
    EXPECT_FLOAT_EQ(fills[6][0], 1.0f);
    EXPECT_FLOAT_EQ(fills[8][2], 1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(row->lockSignImgs[i]->transform()->localScale(), rest) << i;
}

TEST_F(CricketMarksTest, AnUpdateAnimatesOnlyTheNewMarks)
{
    ActivateAfterFirstFrame();
    CricketLockControl* row = RowNamed(EPlayer::AI, 17);
    ASSERT_NE(row, nullptr);
    hud->SetCharacterLockSign(EPlayer::AI, ECricketScore::Score_17, ELockSign::SingleLock, 0);
    // Longer than the 0.3 s fill, so the first mark is at rest before the next change.
    Advance(0.5f);
    const engine::Vec3 rest = row->lockSignImgs[0]->transform()->localScale();

    // Going from one mark to three adds marks 1 and 2. Mark 0 must keep its fill and scale instead
    // of starting again.
    hud->SetCharacterLockSign(EPlayer::AI, ECricketScore::Score_17, ELockSign::Unlock, 17);
    EXPECT_EQ(Fills(*row), (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(row->lockSignImgs[0]->transform()->localScale(), rest);
    Frames(1);
    EXPECT_FLOAT_EQ(row->lockSignImgs[0]->fillAmount(), 1.0f);
    // The delay counts from the first new mark, not from the row's first: mark 1 moves in the
    // first frame and mark 2 waits one more.
    EXPECT_GT(row->lockSignImgs[1]->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(row->lockSignImgs[2]->fillAmount(), 0.0f);
    Advance(0.5f);
    EXPECT_EQ(Fills(*row), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(hud->npcScoreTxt->text(), "17");
    EXPECT_EQ(hud->playerScoreTxt->text(), "0");
}

TEST_F(CricketMarksTest, SameOrLowerStateChangesNoMark)
{
    ActivateAfterFirstFrame();
    CricketLockControl* row = RowNamed(EPlayer::Player, 18);
    hud->SetCharacterLockSign(EPlayer::Player, ECricketScore::Score_18, ELockSign::DoubleLock, 0);
    Advance(0.5f);
    // The stored state follows the call downwards, but marks already drawn stay: even after Locked
    // the row shows two full marks. Setting DoubleLock again must not restart them.
    for (ELockSign lower : {ELockSign::DoubleLock, ELockSign::SingleLock, ELockSign::Locked}) {
        hud->SetCharacterLockSign(EPlayer::Player, ECricketScore::Score_18, lower, 0);
        Frames(2);
        EXPECT_EQ(row->curLockSign, lower);
        EXPECT_EQ(Shown(*row), (std::array<bool, 3>{true, true, false}));
        EXPECT_EQ(Fills(*row)[0], 1.0f);
        EXPECT_EQ(Fills(*row)[1], 1.0f);
    }
}

TEST_F(CricketMarksTest, BullMarksGoToTheRowsNamedFourteen)
{
    ActivateAfterFirstFrame();
    hud->SetCharacterLockSign(EPlayer::AI, ECricketScore::Score_Bullseye, ELockSign::DoubleLock, 0);
    Advance(0.5f);
    // The bull has no row of its own number. Its marks belong to row 14, while the other rows, and
    // all rows of the other side, stay empty.
    for (int number = 14; number <= 20; ++number) {
        const std::array<bool, 3> npc = Shown(*RowNamed(EPlayer::AI, number));
        EXPECT_EQ(npc, (std::array<bool, 3>{number == 14, number == 14, false})) << number;
        EXPECT_EQ(Shown(*RowNamed(EPlayer::Player, number)), (std::array<bool, 3>{false, false, false})) << number;
    }
}

TEST_F(CricketMarksTest, NumbersOutOfPlayAreRejected)
{
    ActivateAfterFirstFrame();
    // 14 names the bull's row but is not a valid score zone, so it is refused like 1, 21 and 26.
    for (int number : {14, 1, 21, 26}) {
        // A new capture per number ties the message to its own call.
        engine::LogCapture log;
        hud->SetCharacterLockSign(EPlayer::Player, static_cast<ECricketScore>(number), ELockSign::Unlock, 99);
        EXPECT_TRUE(log.Contains("Cricket score zone invalid: " + std::to_string(number)));
        // The refusal comes before the score is written, so the 99 is dropped as well.
        EXPECT_EQ(hud->playerScoreTxt->text(), "0");
    }
    for (int number = 14; number <= 20; ++number)
        EXPECT_EQ(RowNamed(EPlayer::Player, number)->curLockSign, ELockSign::Locked) << number;
}

TEST_F(CricketMarksTest, ActivationSlidesThePanelInAndClearsEveryRow)
{
    const auto* panel = hud->scorePanel.get();
    // Read before the first frame, which moves the button to buttonOffset.
    const engine::Vec2 pauseHome = hud->pauseBtnTrans->anchoredPosition();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, hud->offset);
    Frames(1);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_EQ(hud->pauseBtnTrans->anchoredPosition(), engine::Vec2(pauseHome.x, hud->buttonOffset));

    hud->Activate();
    // Gives the second Activate a state and a score to clear.
    hud->SetCharacterLockSign(EPlayer::Player, ECricketScore::Score_15, ELockSign::Unlock, 30);
    // The extra frame carries time past the end of the slide, so the button is compared at rest.
    Advance(hud->enterDuration + kFrame);
    EXPECT_TRUE(hud->gameObject()->activeInHierarchy());
    EXPECT_GT(panel->anchoredPosition().y, 0.0f);
    EXPECT_EQ(hud->pauseBtnTrans->anchoredPosition(), pauseHome);

    // A retry starts from clear rows.
    hud->Activate();
    // No frame runs after the second Activate: the texts and rows must be clear when the call
    // returns.
    EXPECT_EQ(hud->playerScoreTxt->text(), "0");
    EXPECT_EQ(hud->npcScoreTxt->text(), "0");
    CricketLockControl* row = RowNamed(EPlayer::Player, 15);
    EXPECT_EQ(row->curLockSign, ELockSign::Locked);
    EXPECT_EQ(Shown(*row), (std::array<bool, 3>{false, false, false}));
}

TEST_F(CricketMarksTest, ActivatedBeforeItsFirstFrameStaysShown)
{
    const engine::Vec2 pauseHome = hud->pauseBtnTrans->anchoredPosition();
    // Here the first frame comes after activation. Its hiding step must then be skipped, or the
    // panel would vanish and the button stay at buttonOffset.
    hud->Activate();
    Advance(hud->enterDuration + kFrame);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_EQ(hud->pauseBtnTrans->anchoredPosition(), pauseHome);
}

TEST_F(CricketMarksTest, MissingRowsAreNamedInTheErrorLog)
{
    Frames(1);
    // Two different gaps: a renamed object cannot be found by name, while a row without its
    // component is found but unusable. Each has its own message.
    RowNamed(EPlayer::Player, 17)->gameObject()->set_name("Spare");
    engine::Destroy(RowNamed(EPlayer::AI, 15));
    engine::LogCapture log;
    hud->Activate();
    EXPECT_TRUE(log.Contains("Player lock control missing index: 17"));
    EXPECT_TRUE(log.Contains("Npc lock index: 15 missing component CricketLockControl"));
    // One error for each gap and none for the rows that are intact.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    // The rows that are there still work; the missing ones are skipped.
    hud->SetCharacterLockSign(EPlayer::AI, ECricketScore::Score_15, ELockSign::Unlock, 5);
    hud->SetCharacterLockSign(EPlayer::AI, ECricketScore::Score_16, ELockSign::SingleLock, 5);
    EXPECT_EQ(hud->npcScoreTxt->text(), "5");
    EXPECT_EQ(RowNamed(EPlayer::AI, 16)->curLockSign, ELockSign::SingleLock);
}

}  // namespace
