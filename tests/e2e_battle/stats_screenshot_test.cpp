// The match's figures and the lifetime records as the player sees them: a
// real match is played headless to its result window, then the same runtime
// is drawn in a real window (Xvfb and Mesa when there is no screen) at a
// phone's two sizes and at the tallest and widest shapes the game fills.
// Every figure's cell must show ink on its plate, inside the screen and
// clear of the win or loss panel. DARTS_SHOT_DIR keeps the pictures for a
// look.

#include <algorithm>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "screen_rect.h"
#include "common/util.h"
#include "content/windows/stats_window.h"
#include "darts/ui/screens/battle_windows.h"
#include "darts/ui/screens/stats_ui_scene.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/text.h"
#include "tests/render/screenshot_window.h"

namespace e2e_battle {
namespace {

using Core::EDifficulty;
using Core::EGameMode;
using UI::ResultUIScene;
using UI::StatsUIScene;

struct Size {
    int width, height;
    const char* name;
};

class StatsScreenshotTest : public BattleTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        Ovrant::Darts::Content::Windows::RegisterStatsWindowScene();
    }
    void TearDown() override
    {
        if (attached)
            platform.Detach();
        BattleTest::TearDown();
    }

    // Draws the harness's runtime in the window from now on.
    bool OpenWindow()
    {
        const std::string why = screenshot_test::OpenFixedWindow(platform, GetParam().width, GetParam().height);
        if (!why.empty()) {
            skipReason = why;
            return false;
        }
        platform.Attach(harness->runtime());
        attached = true;
        return true;
    }

    void Render(int frames, const std::string& picture)
    {
        pixels = screenshot_test::RenderAndRead(harness->runtime(), platform, frames);
        screenshot_test::KeepPicture(picture + "_" + GetParam().name, GetParam().width, GetParam().height, pixels);
    }

    engine::Vec3 PixelAt(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * GetParam().width + static_cast<size_t>(x)) * 4;
        return engine::Vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
    }

    bool Inside(const ScreenRect& r) const
    {
        return r.left >= 0.0f && r.bottom >= 0.0f && r.right <= GetParam().width && r.top <= GetParam().height;
    }

    // Pixels of a text's box that stand out from the colour at its left edge
    // (the row's plate): the glyphs. Zero for an empty or covered text.
    int InkOf(const engine::Text& text) const
    {
        const ScreenRect r = OnScreen(*text.gameObject());
        const int left = std::max(0, static_cast<int>(r.left) + 1);
        const int right = std::min(GetParam().width - 1, static_cast<int>(r.right) - 1);
        const int bottom = std::max(0, static_cast<int>(r.bottom) + 1);
        const int top = std::min(GetParam().height - 1, static_cast<int>(r.top) - 1);
        if (left >= right || bottom >= top)
            return 0;
        const engine::Vec3 plate = PixelAt(left, (bottom + top) / 2);
        int ink = 0;
        for (int y = bottom; y <= top; ++y)
            for (int x = left; x <= right; ++x)
                if (glm::length(PixelAt(x, y) - plate) > 0.35f)
                    ++ink;
        return ink;
    }

    engine::sdl::SdlPlatform platform;
    bool attached = false;
    std::string skipReason;
    std::vector<uint8_t> pixels;
};

TEST_P(StatsScreenshotTest, TheResultAndTheStatisticsScreenShowTheMatchsFigures)
{
    Start(EGameMode::Battle_501, EDifficulty::Normal, 6.0f);
    AddWindowManagerCanvas();
    ASSERT_TRUE(PlayUntil([&] { return battle()->isBattleOver; }, 60 * 60 * 20));
    ASSERT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::ResultUIScene); }, 600));
    harness->backend().StepSeconds(1.0f);
    if (!OpenWindow())
        GTEST_SKIP() << skipReason;
    Render(10, "result");

    auto* result = static_cast<ResultUIScene*>(UIManager::Instance()->GetUIWindow(EUISceneEnum::ResultUIScene));
    ASSERT_NE(result, nullptr);
    const engine::GameObject* shownPanel =
        (battle()->PlayerWin ? result->playerWinPanel : result->playerLosePanel).get();
    ASSERT_TRUE(shownPanel->activeInHierarchy());
    const engine::GameObject* panelPlate = Ovrant::Common::Utility::Util::FindChild(
        const_cast<engine::GameObject*>(shownPanel), "Panel");
    ASSERT_NE(panelPlate, nullptr);
    const ScreenRect table = OnScreen(*result->matchStatsPanel->gameObject());
    EXPECT_TRUE(Inside(table)) << "the match's table runs off the screen";
    EXPECT_LE(table.top, OnScreen(*panelPlate).bottom) << "the table covers the win or loss panel";
    for (size_t i = 0; i < ResultUIScene::kStatLines; ++i) {
        SCOPED_TRACE(result->statLabels[i]->text());
        EXPECT_GT(InkOf(*result->statLabels[i]), 40);
        for (const engine::Text* value : {result->statPlayer[i].get(), result->statComputer[i].get()})
            EXPECT_GT(InkOf(*value), value->text() == "-" ? 2 : 15) << value->text();
    }
    // The reward the result window always had is still in sight, and room is left for the banner.
    EXPECT_GT(InkOf(*result->coinText[battle()->PlayerWin ? 0 : 1]), 40);
    EXPECT_GE(table.bottom, 0.07f * GetParam().height) << "the banner would cover the table";

    // Home, then the statistics screen from the main menu's corner.
    UIManager::Instance()->ShowUIWindow(EUISceneEnum::StatsUIScene, false);
    Render(60, "statistics");
    auto* stats = static_cast<StatsUIScene*>(UIManager::Instance()->GetUIWindow(EUISceneEnum::StatsUIScene));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->shownMode(), EGameMode::Battle_501);
    const ScreenRect statsTable =
        OnScreen(*Ovrant::Common::Utility::Util::FindChild(stats->gameObject(), "Table"));
    EXPECT_TRUE(Inside(statsTable));
    const size_t normal = static_cast<size_t>(EDifficulty::Normal);
    for (size_t row = 0; row < StatsUIScene::kRows; ++row) {
        SCOPED_TRACE(stats->rowLabels[row]->text());
        EXPECT_GT(InkOf(*stats->rowLabels[row]), 40);
        const engine::Text& cell = *stats->cells[row][normal];
        EXPECT_GT(InkOf(cell), cell.text() == "-" ? 2 : 15) << cell.text();
    }
    EXPECT_EQ(stats->cells[static_cast<size_t>(StatsUIScene::ERow::Played)][normal]->text(), "1");
    EXPECT_GT(InkOf(*stats->ruleSetTxt), 100);
}

INSTANTIATE_TEST_SUITE_P(Phones, StatsScreenshotTest,
                         ::testing::Values(Size{1080, 1920, "1080x1920"}, Size{540, 960, "540x960"},
                                           Size{540, 1260, "540x1260"}, Size{720, 960, "720x960"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e_battle
