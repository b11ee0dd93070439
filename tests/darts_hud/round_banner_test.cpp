#include <cmath>

#include <gtest/gtest.h>

#include "darts/ui/common_battle_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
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

// Where a text's box lies on the canvas.
engine::Rect CanvasBox(const engine::Text& text)
{
    const auto* rect = static_cast<const engine::RectTransform*>(text.transform());
    const engine::Vec3 low = rect->TransformPoint(engine::Vec3(rect->rect().min(), 0.0f));
    const engine::Vec3 high = rect->TransformPoint(engine::Vec3(rect->rect().max(), 0.0f));
    return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// The other text beside a round number: its "ROUND" label.
const engine::Text& LabelBeside(const engine::Text& number)
{
    const engine::Transform* label = number.transform()->parent()->Find("RoundLabel");
    EXPECT_NE(label, nullptr);
    return *label->gameObject()->GetComponent<engine::Text>();
}

// The banner reads "ROUND" then the number, the counter "ROUND" over the
// number: in both the two texts keep apart, whatever the round, so that no
// glyph of the label runs into the number.
TEST_F(RoundBannerTest, TheLabelAndTheNumberKeepApart)
{
    hud->NewRoundAnim(12);
    Advance(0.6f);
    EXPECT_EQ(hud->roundTxt->text(), "12");
    const engine::Rect bannerLabel = CanvasBox(LabelBeside(*hud->roundAnimTxt));
    const engine::Rect bannerNumber = CanvasBox(*hud->roundAnimTxt);
    EXPECT_LE(bannerLabel.max().x, bannerNumber.min().x) << "the banner's label runs into its number";
    EXPECT_NEAR(bannerLabel.center().y, bannerNumber.center().y, 1e-3f);

    const engine::Rect counterLabel = CanvasBox(LabelBeside(*hud->roundTxt));
    const engine::Rect counterNumber = CanvasBox(*hud->roundTxt);
    EXPECT_GE(counterLabel.min().y, counterNumber.max().y) << "the counter's label runs into its number";
    EXPECT_NEAR(counterLabel.center().x, counterNumber.center().x, 1e-3f);
}

}  // namespace
