// The statistics screen: the title with a back button, a tab per rule set,
// and the table of records with a column per difficulty.

#include "content/windows/stats_window.h"

#include <string>

#include "content/windows/coin_amount.h"
#include "content/windows/menu_window_parts.h"
#include "darts/ui/screens/stats_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Ovrant::Darts::Content::Windows {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using GameLogic::UI::StatsUIScene;

// The heights count down from the top of the 1080 x 1920 content block. Those of the tabs and the
// heading are centres, while kTableTop is the table's upper edge.
constexpr float kTabsY = -400.0f;
constexpr float kTabPitch = 200.0f;
constexpr float kHeadingY = -560.0f;
constexpr float kTableTop = -700.0f;
constexpr float kTableWidth = 960.0f;
constexpr float kHeaderHeight = 100.0f;
constexpr float kRowHeight = 112.0f;
// Centres of the three difficulty columns, from the table's middle.
constexpr float kColumnX[StatsUIScene::kDifficulties] = {-5.0f, 185.0f, 375.0f};
// The column centres lie 190 apart, so a width of 188 leaves a gap of 2 between neighbours.
constexpr float kColumnWidth = 188.0f;
// Serves both as the cells' font size and as the design size given to FitTextWidth, which keeps
// the two equal.
constexpr int kFigureSize = 46;

// What sets one tab apart from the others: its object name, its colour and the member its click
// calls.
struct Tab {
    const char* name;
    engine::Color color;
    void (StatsUIScene::*show)();
};

void BuildTabs(StatsUIScene& stats, engine::Transform* parent)
{
    // The order must match StatsUIScene::kTabModes: the label comes from there by index, the click
    // from here, and a mismatch would open another rule set than the label says. An entry left out
    // would hold a null name and a null member pointer.
    const Tab tabs[StatsUIScene::kRuleSets] = {
        {"Tab301", Palette::kBlue, &StatsUIScene::Show301},
        {"Tab501", engine::Color(0.16f, 0.36f, 0.72f, 1.0f), &StatsUIScene::Show501},
        {"TabCricket", Palette::kGreen, &StatsUIScene::ShowCricket},
        {"TabCountUp", engine::Color(0.85f, 0.5f, 0.12f, 1.0f), &StatsUIScene::ShowCountUp},
        {"TabClock", Palette::kRed, &StatsUIScene::ShowAroundTheClock},
    };
    // Centres five tabs: they stand at -400, -200, 0, 200 and 400, and being 184 wide they leave
    // 16 between them. Another number of tabs needs another start.
    float x = -2.0f * kTabPitch;
    for (size_t i = 0; i < StatsUIScene::kRuleSets; ++i) {
        const std::string label = StatsUIScene::RuleSetName(StatsUIScene::kTabModes[i]);
        // Labels of up to four characters get size 44; longer ones drop to 32 to suit the button's
        // width.
        LabelledButton tab = MakeButton(tabs[i].name, parent, {0.5f, 1.0f}, {184.0f, 110.0f}, {x, kTabsY},
                                        tabs[i].color, label, label.size() > 4 ? 32 : 44);
        Bind(tab.button, &stats, tabs[i].show);
        // The shown rule set's tab is underlined.
        GameObject* mark = Element("TabMark", parent, {0.5f, 1.0f}, {150.0f, 10.0f}, {x, kTabsY - 82.0f});
        AddPlate(mark, Palette::kGold);
        stats.tabMarks[i] = mark;
        x += kTabPitch;
    }
}

// Adds an empty text cell, with x counted from the row's middle. The header and the rows are
// equally wide and centred alike, so the same x lines a heading up with its figures.
engine::Text* AddCell(engine::Transform* row, const char* name, float x, int fontSize, const engine::Color& color)
{
    GameObject* cell = Element(name, row, {0.5f, 0.5f}, {kColumnWidth, kRowHeight - 10.0f}, {x, 0.0f});
    return AddText(cell, "", fontSize, color);
}

void BuildTable(StatsUIScene& stats, engine::Transform* parent)
{
    // The extra 30 is a margin of 15 above the header and 15 below the last row.
    const float height = kHeaderHeight + kRowHeight * StatsUIScene::kRows + 30.0f;
    GameObject* table = Element("Table", parent, {0.5f, 1.0f}, {kTableWidth, height}, {0.0f, kTableTop},
                                {0.5f, 1.0f});
    AddPlate(table, Palette::kPanel);
    AddOutline(Stretched("Edge", table->transform()), Palette::kPanelEdge);

    GameObject* header = Element("Header", table->transform(), {0.5f, 1.0f}, {kTableWidth - 30.0f, kHeaderHeight},
                                 {0.0f, -15.0f}, {0.5f, 1.0f});
    AddPlate(header, Palette::kHeader);
    const struct {
        const char* name;
        const char* text;
        engine::Color color;
    } columns[StatsUIScene::kDifficulties] = {
        {"EasyHeader", "EASY", engine::Color(0.45f, 0.85f, 0.5f, 1.0f)},
        {"NormalHeader", "NORMAL", engine::Color(0.5f, 0.7f, 1.0f, 1.0f)},
        {"HardHeader", "HARD", engine::Color(1.0f, 0.5f, 0.45f, 1.0f)},
    };
    for (size_t d = 0; d < StatsUIScene::kDifficulties; ++d)
        AddCell(header->transform(), columns[d].name, kColumnX[d], 40, columns[d].color)->set_text(columns[d].text);

    // The first row begins where the header ends, at -15 - 100 = -115, and the next at -227.
    float y = -15.0f - kHeaderHeight;
    for (size_t r = 0; r < StatsUIScene::kRows; ++r) {
        GameObject* row = Element("Row" + std::to_string(r), table->transform(), {0.5f, 1.0f},
                                  {kTableWidth - 30.0f, kRowHeight}, {0.0f, y}, {0.5f, 1.0f});
        // Every other row on a darker band, so a figure lines up with its name.
        if (r % 2 == 1)
            AddFill(row, Palette::kInset);
        // Ends 360 from the row's left edge, which is 105 left of its middle. The first column
        // begins at -5 - 94 = -99, so a gap of 6 remains.
        GameObject* label = Element("Label", row->transform(), {0.0f, 0.5f}, {330.0f, kRowHeight - 10.0f},
                                    {30.0f, 0.0f}, {0.0f, 0.5f});
        stats.rowLabels[r] = AddText(label, "", 40, Palette::kSoftText, TextAnchor::MiddleLeft);
        for (size_t d = 0; d < StatsUIScene::kDifficulties; ++d) {
            stats.cells[r][d] = AddCell(row->transform(), "Cell", kColumnX[d], kFigureSize, Palette::kText);
            // A count held at the top of its range has ten digits, more than a column holds at full size.
            stats.cells[r][d]->gameObject()->AddComponent<FitTextWidth>()->designSize = kFigureSize;
        }
        y -= kRowHeight;
    }
}

// Builds the window from the outside in: shade, covering panel, safe area, then a block of fixed
// size for the contents. The component is added before the tabs and the table, because their
// builders store their parts in it.
void BuildStatsWindow(engine::Scene&)
{
    GameObject* window = BeginWindowScene("StatsUIScene");
    AddFill(window, engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    GameObject* panel = Stretched("Panel", window->transform());
    // The panel covers the whole window, as SafeContent() requires of the object it is given.
    engine::Transform* inside = SafeContent(panel);
    auto* stats = window->AddComponent<StatsUIScene>();
    stats->windowMode = StatsUIScene::EWindowMode::FullCover;
    stats->canvasTrans = RectOf(panel);

    // Placed while `inside` is still the safe area, so the button keeps to the screen's upper left
    // corner.
    LabelledButton back = MakeBackButton(inside, {0.0f, 1.0f}, {105.0f, -82.0f});
    Bind(back.button, stats, &StatsUIScene::Back);
    // The title, tabs and table keep together in the middle of a taller screen.
    GameObject* content = Element("Content", inside, {0.5f, 0.5f}, {1080.0f, 1920.0f}, {0.0f, 0.0f});
    // From here on `inside` means the fixed block. In a safe area 2160 high the block starts (2160
    // - 1920) / 2 = 120 below the top, and the title, tabs and table move down with it.
    inside = content->transform();
    MakeTitle(inside, "STATISTICS", -220.0f);
    BuildTabs(*stats, inside);

    GameObject* name = Element("RuleSet", inside, {0.5f, 1.0f}, {900.0f, 90.0f}, {0.0f, kHeadingY});
    stats->ruleSetTxt = AddText(name, "", 72, Palette::kGold);
    stats->ruleSetTxt->fontStyle = engine::FontStyle::Bold;
    // Half of the heading's 90 plus half of this line's 60 makes 75, so the two boxes meet without
    // overlapping.
    GameObject* kind = Element("AverageKind", inside, {0.5f, 1.0f}, {900.0f, 60.0f}, {0.0f, kHeadingY - 75.0f});
    stats->averageKindTxt = AddText(kind, "", 38, Palette::kSoftText);
    BuildTable(*stats, inside);
    // Has to come last: it activates the window, whose creation hook expects the tabs, texts and
    // cells to be wired.
    FinishWindowScene(window);
}

}  // namespace

void RegisterStatsWindowScene()
{
    // Hands over the builder alone; no window is created at this point.
    engine::SceneRegistry::Register(WindowScenePath(Common::UI::UIManager::EUISceneEnum::StatsUIScene),
                                    BuildStatsWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
