#include <cmath>

#include <gtest/gtest.h>

#include "darts/ui/common_battle_ui.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "hud_fixture.h"

using namespace Ovrant::Darts::GameLogic;
using UI::CommonBattleUI;

namespace {

class RoundBannerTest : public HudTest {
protected:
    void SetUp() override
    {
        hud = UI::BuildCommonBattleUI(Canvas());
        bar = static_cast<engine::RectTransform*>(hud->roundBg->transform());
        group = static_cast<engine::RectTransform*>(hud->roundTxtCanvas->transform());
        place = group->anchoredPosition();
        barSize = bar->sizeDelta();
        Frames(1);
        hud->Activate(true);
    }

    float Alpha() const { return hud->roundTxtCanvas->alpha(); }
    bool BarShown() const { return bar->gameObject()->activeSelf(); }
    bool TextShown() const { return group->gameObject()->activeSelf(); }

    void ExpectHidden() const
    {
        EXPECT_FALSE(BarShown());
        EXPECT_FALSE(TextShown());
        EXPECT_FLOAT_EQ(bar->sizeDelta().y, 0.0f);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        EXPECT_EQ(group->anchoredPosition(), place - engine::Vec2(hud->roundAnimOffset, 0.0f));
    }

    void ExpectShowing() const
    {
        EXPECT_TRUE(BarShown());
        EXPECT_TRUE(TextShown());
        EXPECT_NEAR(bar->sizeDelta().y, barSize.y, 1e-3f);
        EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
        EXPECT_NEAR(group->anchoredPosition().x, place.x, 1e-3f);
    }

    CommonBattleUI* hud = nullptr;
    engine::RectTransform* bar = nullptr;
    engine::RectTransform* group = nullptr;
    engine::Vec2 place{0.0f};
    engine::Vec2 barSize{0.0f};
};

TEST_F(RoundBannerTest, EntersFromTheLeftPausesAndLeavesToTheRight)
{
    hud->NewRoundAnim(3);
    EXPECT_EQ(hud->roundAnimTxt->text(), "3");
    EXPECT_EQ(hud->roundTxt->text(), "3");
    // Starts open at the left, invisible, with a closed bar.
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(TextShown());
    EXPECT_FLOAT_EQ(bar->sizeDelta().y, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(group->anchoredPosition().x, place.x - hud->roundAnimOffset);

    Advance(0.15f);
    EXPECT_GT(bar->sizeDelta().y, 0.0f);
    EXPECT_LT(bar->sizeDelta().y, barSize.y);
    EXPECT_GT(group->anchoredPosition().x, place.x - hud->roundAnimOffset);

    Advance(0.45f);  // 0.6 s: the bar is open and the text has arrived
    ExpectShowing();
    Advance(0.9f);  // 1.5 s: still standing for the show time
    ExpectShowing();

    // 1.7 s: leaving to the right, fading, the bar closing; the bar shuts
    // before the text has gone all the way and puts the banner away.
    Advance(0.2f);
    // (The default leave ease backs off a little before it goes.)
    EXPECT_GT(std::abs(group->anchoredPosition().x - place.x), 1.0f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_LT(bar->sizeDelta().y, barSize.y);

    Advance(0.3f);  // 2.0 s: closed and put away
    ExpectHidden();
}

TEST_F(RoundBannerTest, NewBannerWhileOneIsShowingRestartsFromTheHiddenState)
{
    hud->NewRoundAnim(1);
    Advance(1.7f);  // the first banner is on its way out
    hud->NewRoundAnim(2);
    EXPECT_EQ(hud->roundAnimTxt->text(), "2");
    EXPECT_TRUE(BarShown());
    EXPECT_FLOAT_EQ(bar->sizeDelta().y, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(group->anchoredPosition().x, place.x - hud->roundAnimOffset);

    // The first banner's exit would have closed it within 0.2 s; the new one
    // stands its full time.
    Advance(0.6f);
    ExpectShowing();
    Advance(0.8f);
    ExpectShowing();
    Advance(1.0f);
    ExpectHidden();
}

TEST_F(RoundBannerTest, HideStopsARunningBanner)
{
    hud->NewRoundAnim(4);
    Advance(0.2f);
    hud->HideRoundAnim();
    ExpectHidden();
    Advance(2.5f);
    ExpectHidden();
}

}  // namespace
