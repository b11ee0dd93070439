/*
 * Builds the result window's table of match figures and stores its parts in the ResultUIScene
 * passed in. The placement values are written first, because the table's own height and position
 * are then taken from them. Header and rows share one width and one column helper, which keeps the
 * figures under their headings. Row texts start empty and are reached through the result's arrays,
 * indexed by row. The table is left inactive at the end.
 */
#include "content/windows/result_match_stats.h"

#include <string>

#include "content/windows/popup_kit.h"
#include "darts/ui/screens/battle_windows.h"
#include "engine/core/game_object.h"

namespace Ovrant::Darts::Content::Windows {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using GameLogic::UI::ResultUIScene;

constexpr float kWidth = 880.0f;
constexpr float kHeaderHeight = 60.0f;
constexpr float kRowPitch = 48.0f;
constexpr float kPadding = 14.0f;
// Centres of the player's and the computer's columns, from the table's middle.
constexpr float kPlayerX = 120.0f;
constexpr float kComputerX = 330.0f;
constexpr float kColumnWidth = 200.0f;
// The sides' colours of the battle's score panels.
const engine::Color kPlayerColor{1.0f, 0.8f, 0.2f, 1.0f};
const engine::Color kComputerColor{0.45f, 0.78f, 1.0f, 1.0f};

// Adds an empty, centred text cell whose x counts from the row's middle. With the width of 200 the
// player's column spans 20 to 220 and the computer's 230 to 430.
engine::Text* AddColumn(engine::Transform* row, const char* name, float x, float height, int fontSize,
                        const engine::Color& color)
{
    GameObject* cell = Element(name, row, {0.5f, 0.5f}, {kColumnWidth, height}, {x, 0.0f});
    return AddText(cell, "", fontSize, color);
}

}  // namespace

void BuildResultMatchStats(ResultUIScene& result, engine::Transform* window)
{
    // Under the normal panels (which end 320 below the middle), leaving the banner's room at
    // the bottom, and above the native advertisement (which ends 468 above the middle), a
    // little smaller there.
    result.matchStatsPos = {0.0f, -330.0f};
    // Both positions place the table's top edge, as its pivot is at the top. Here it hangs from
    // 930 down towards 468, which is 462 units of room, or 525 of unscaled height at 0.88.
    result.matchStatsNativePos = {0.0f, 930.0f};
    result.matchStatsNativeScale = 0.88f;
    // The height without rows: 60 + 2 * 14 = 88. Adding the row pitch per line gives the full
    // height, so five lines would take 88 + 5 * 48 = 328.
    result.matchStatsBaseHeight = kHeaderHeight + 2.0f * kPadding;
    result.matchStatsRowPitch = kRowPitch;

    const float fullHeight = result.matchStatsBaseHeight + kRowPitch * ResultUIScene::kStatLines;
    GameObject* table = Element("MatchStats", window, {0.5f, 0.5f}, {kWidth, fullHeight}, result.matchStatsPos,
                                {0.5f, 1.0f});
    AddPlate(table, engine::Color(0.09f, 0.11f, 0.19f, 1.0f));
    AddOutline(Stretched("Edge", table->transform()), Palette::kPanelEdge);
    result.matchStatsPanel = RectOf(table);

    GameObject* header = Element("Header", table->transform(), {0.5f, 1.0f}, {kWidth - 2.0f * kPadding, kHeaderHeight},
                                 {0.0f, -kPadding}, {0.5f, 1.0f});
    AddPlate(header, Palette::kHeader);
    GameObject* title = Element("Title", header->transform(), {0.0f, 0.5f}, {400.0f, kHeaderHeight}, {24.0f, 0.0f},
                                {0.0f, 0.5f});
    AddText(title, "THIS MATCH", 36, Palette::kSoftText, TextAnchor::MiddleLeft)->fontStyle = engine::FontStyle::Bold;
    AddColumn(header->transform(), "PlayerHeader", kPlayerX, kHeaderHeight, 38, kPlayerColor)->set_text("YOU");
    AddColumn(header->transform(), "ComputerHeader", kComputerX, kHeaderHeight, 38, kComputerColor)->set_text("CPU");

    // Rows start right under the header, at -14 - 60 = -74, and step down by 48. The last one ends
    // 14 above the table's bottom edge, the same padding as at the top.
    float y = -kPadding - kHeaderHeight;
    for (size_t i = 0; i < ResultUIScene::kStatLines; ++i) {
        GameObject* row = Element("StatRow" + std::to_string(i), table->transform(), {0.5f, 1.0f},
                                  {kWidth - 2.0f * kPadding, kRowPitch}, {0.0f, y}, {0.5f, 1.0f});
        // Odd rows get a darker band, the others show the table's plate.
        if (i % 2 == 1)
            AddFill(row, Palette::kInset);
        GameObject* label = Element("Label", row->transform(), {0.0f, 0.5f}, {400.0f, kRowPitch}, {24.0f, 0.0f},
                                    {0.0f, 0.5f});
        result.statLabels[i] = AddText(label, "", 32, Palette::kSoftText, TextAnchor::MiddleLeft);
        result.statPlayer[i] = AddColumn(row->transform(), "Player", kPlayerX, kRowPitch, 34, Palette::kText);
        result.statComputer[i] = AddColumn(row->transform(), "Computer", kComputerX, kRowPitch, 34, Palette::kText);
        result.statRows[i] = row;
        y -= kRowPitch;
    }
    // Hidden only after the rows are wired, so the stored pointers are complete whenever the table
    // is activated.
    table->SetActive(false);
}

}  // namespace Ovrant::Darts::Content::Windows
