/*
 * Fills a table of lifetime records for one rule set, with a row per figure and a column per
 * difficulty, and slides the window in and out. OnAwake records the panel positions and writes the
 * row labels once; each opening or tab press then goes through ShowRuleSet, which rewrites the
 * heading, the tab marks and every cell. m_shownMode remembers the rule set on show, so that OnTab
 * can ignore a press on the current tab.
 */
#include "darts/ui/screens/stats_ui_scene.h"

#include <algorithm>

#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::GameLogic::UI {

using Core::EDifficulty;
using Core::EGameMode;

std::string StatsUIScene::RuleSetName(EGameMode mode)
{
    switch (mode) {
    case EGameMode::Battle_301: return "301";
    case EGameMode::Battle_501: return "501";
    case EGameMode::Criket: return "CRICKET";
    case EGameMode::CountUp: return "COUNT UP";
    case EGameMode::AroundTheClock: return "CLOCK";
    default: return "";
    }
}

std::string StatsUIScene::RowLabel(ERow row)
{
    switch (row) {
    case ERow::Played: return "Played";
    case ERow::Won: return "Won";
    case ERow::WinRate: return "Win rate";
    case ERow::BestAverage: return "Best";
    case ERow::LifetimeAverage: return "Average";
    case ERow::BestCheckout: return "Best checkout";
    case ERow::Visits180: return "180s";
    default: return "";
    }
}

std::string StatsUIScene::CellText(const Core::MatchRecord& record, const Core::AverageKind& kind, ERow row)
{
    switch (row) {
    case ERow::Played: return std::to_string(record.played);
    case ERow::Won: return std::to_string(record.won);
    case ERow::WinRate: {
        if (record.played <= 0)
            return "-";
        // Wins are capped at the matches played, so the rate cannot pass 100%: 12 won of 10 played
        // reads 100%, while 2 of 3 reads 67%.
        const int64_t won = std::min(record.won, record.played);
        return std::to_string(Core::RoundedPercent(won, record.played)) + "%";
    }
    case ERow::BestAverage: return record.BestAverageText(kind);
    case ERow::LifetimeAverage: return record.LifetimeAverageText(kind);
    case ERow::BestCheckout:
        // A checkout of zero means none was made and shows a dash, unlike the 180s below, where
        // zero is a count worth showing.
        return kind.hasCheckout && record.bestCheckout > 0 ? std::to_string(record.bestCheckout) : "-";
    case ERow::Visits180: return kind.has180s ? std::to_string(record.visits180) : "-";
    default: return "";
    }
}

void StatsUIScene::OnAwake()
{
    RecordSlidePositions();
    for (size_t row = 0; row < kRows; ++row)
        if (engine::Text* label = rowLabels[row].get())
            label->set_text(RowLabel(static_cast<ERow>(row)));
}

void StatsUIScene::InitialzeData()
{
    // The rule set just played, when there is one.
    const Core::GameFrame* frame = Frame();
    const EGameMode last = frame ? frame->GetGameMode() : EGameMode::Practice;
    // A mode without a tab, such as Practice, falls back to 501; so does a missing game frame,
    // which is treated as Practice above.
    const bool onTab = std::find(kTabModes.begin(), kTabModes.end(), last) != kTabModes.end();
    // Calls ShowRuleSet and not OnTab, which would skip the refill when the mode is already on
    // show and leave old figures in the table.
    ShowRuleSet(onTab ? last : EGameMode::Battle_501);
}

void StatsUIScene::ShowRuleSet(EGameMode mode)
{
    // Checked before anything changes, so a mode without records leaves the heading, marks, cells
    // and m_shownMode as they were.
    if (!Core::MatchRecords::Keeps(mode))
        return;
    m_shownMode = mode;
    const Core::AverageKind kind = Core::AverageKindOf(mode);
    if (ruleSetTxt)
        ruleSetTxt->set_text(RuleSetName(mode));
    if (averageKindTxt)
        averageKindTxt->set_text(kind.label);
    for (size_t i = 0; i < kRuleSets; ++i)
        if (engine::GameObject* mark = tabMarks[i].get())
            mark->SetActive(kTabModes[i] == mode);

    Core::GameFrame* frame = Frame();
    const auto* profile = frame ? frame->playerProfile() : nullptr;
    for (size_t d = 0; d < kDifficulties; ++d) {
        // Without a profile the cells are filled from this empty record, so no text from the scene
        // or an earlier fill stays behind. It is static so that the reference below can bind to it
        // without a copy.
        static const Core::MatchRecord kNone{};
        const Core::MatchRecord& record =
            profile ? profile->Records().Record(mode, static_cast<EDifficulty>(d)) : kNone;
        // Columns follow the numeric order of EDifficulty and rows that of ERow, so reordering
        // either enum moves the figures to other cells.
        for (size_t row = 0; row < kRows; ++row)
            if (engine::Text* cell = cells[row][d].get())
                cell->set_text(CellText(record, kind, static_cast<ERow>(row)));
    }
}

void StatsUIScene::OnTab(EGameMode mode)
{
    if (mode == m_shownMode)
        return;
    PlayTap();
    ShowRuleSet(mode);
}

void StatsUIScene::Back() { CloseWindow(); }

// The main menu slides to the right for every window but the mode choice, so
// this one comes in from the left and goes back out there.
void StatsUIScene::BeforeEnterWindow()
{
    // Only x changes; the height recorded in OnAwake stays. This must happen before
    // EnterAnimation, which passes the positions on by value.
    windowStartPos.x = -offsetPos;
    windowLeavePos.x = -offsetPos;
}

engine::Routine StatsUIScene::EnterAnimation()
{
    return SlidePanel(windowStartPos, windowShowPos, windowEnterType);
}

engine::Routine StatsUIScene::ExitAnimation()
{
    return SlidePanel(windowShowPos, windowLeavePos, windowLeaveType);
}

engine::Routine StatsUIScene::RevertAnimation()
{
    // Starts from the leave position, where ExitAnimation left the panel, so the window comes back
    // from the side it went to.
    return SlidePanel(windowLeavePos, windowShowPos, windowEnterType);
}

void StatsUIScene::ResetState() { PlacePanel(windowShowPos); }

}  // namespace Ovrant::Darts::GameLogic::UI
