// The result window's table of the match's figures: one row per figure of
// the rule set, the player's value and the computer's side by side.

#include "darts/battle/match_stats.h"
#include "darts/core/match_records.h"
#include "darts/ui/screens/battle_windows.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::GameLogic::UI {

namespace {

using Battle::MatchStats;
using Battle::SideStats;
using Core::EGameMode;

// Per three darts, to the hundredth, rounded as the lifetime records are.
std::string PerThreeDarts(int32_t total, int32_t darts)
{
    // The 3 asks for the total per three darts, so 100 points over 6 darts come out as 50 and not
    // as 16.67 per dart.
    return Core::FormatHundredths(Core::AverageHundredths(total, darts, 3), 2);
}

// "33% (1/3)": legs won over darts at a finishing double; "-" before the first such dart.
std::string CheckoutRate(const SideStats& side)
{
    // No dart at a double means there is no rate to work out. The dash keeps that apart from a
    // real zero: no hits from 4 darts still reads "0% (0/4)".
    if (side.checkoutDarts <= 0)
        return "-";
    const int64_t percent = Core::RoundedPercent(side.checkoutsHit, side.checkoutDarts);
    return std::to_string(percent) + "% (" + std::to_string(side.checkoutsHit) + "/" +
           std::to_string(side.checkoutDarts) + ")";
}

// Points per three darts: the 3-dart average of x01, the points per round of count up.
std::string PointsPerThreeDarts(const SideStats& side) { return PerThreeDarts(side.pointsScored, side.dartsThrown); }

// For figures where zero means "none yet", so that a side which never finished shows a dash and
// not a 0.
std::string CountOrDash(int32_t value) { return value > 0 ? std::to_string(value) : "-"; }

using Figure = std::string (*)(const SideStats&);

// One line of the table before it is filled in. The figure is a plain function pointer, which a
// lambda converts to only if it captures nothing; everything it needs must come from the SideStats
// it is given.
struct Row {
    const char* label;
    Figure figure;
};

constexpr Row kThreeDartAverage{"3-dart average", PointsPerThreeDarts};
// Divides by the darts counted in firstNineDarts, not by a fixed nine: 120 points from 6 darts
// give 60, where a fixed nine would give 40.
constexpr Row kFirstNine{"First 9 average",
                         [](const SideStats& s) { return PerThreeDarts(s.firstNinePoints, s.firstNineDarts); }};
constexpr Row kDarts{"Darts thrown", [](const SideStats& s) { return std::to_string(s.dartsThrown); }};
constexpr Row kHighestVisit{"Highest visit", [](const SideStats& s) { return std::to_string(s.highestVisit); }};
constexpr Row kTons{"100+ visits", [](const SideStats& s) { return std::to_string(s.visits100Plus); }};
constexpr Row k180s{"180s", [](const SideStats& s) { return std::to_string(s.visits180); }};
constexpr Row kCheckoutRate{"Checkout rate", CheckoutRate};
constexpr Row kBestCheckout{"Best checkout", [](const SideStats& s) { return CountOrDash(s.bestCheckout); }};
// The same sum as the 3-dart average under another label, because a round is three darts.
constexpr Row kPointsPerRound{"Points per round", PointsPerThreeDarts};
// Marks are averaged like points: 7 marks from 9 darts read as 2.33.
constexpr Row kMarksPerRound{"Marks per round", [](const SideStats& s) { return PerThreeDarts(s.marks, s.dartsThrown); }};
constexpr Row kMarks{"Marks", [](const SideStats& s) { return std::to_string(s.marks); }};
constexpr Row kDartsToFinish{"Darts to finish", [](const SideStats& s) { return CountOrDash(s.dartsToFinish); }};
constexpr Row kTargets{"Targets hit", [](const SideStats& s) { return std::to_string(s.targetsHit); }};

}  // namespace

// Picks the rows for the mode in the order they are shown, then runs each row's function once on
// the player's figures and once on the computer's. A mode without a case gives an empty list,
// which ShowMatchStats takes as the sign to hide the panel. The x01 list is the longest with eight
// rows, so kStatLines must be at least eight for all of them to be drawn.
std::vector<ResultUIScene::StatLine> ResultUIScene::MatchStatLines(EGameMode mode, const MatchStats& stats)
{
    std::vector<Row> rows;
    switch (mode) {
    case EGameMode::Battle_301:
    case EGameMode::Battle_501:
        rows = {kThreeDartAverage, kFirstNine, kDarts, kHighestVisit, kTons, k180s, kCheckoutRate, kBestCheckout};
        break;
    case EGameMode::CountUp: rows = {kPointsPerRound, kDarts, kHighestVisit, kTons, k180s}; break;
    case EGameMode::Criket: rows = {kMarksPerRound, kMarks, kDarts}; break;
    case EGameMode::AroundTheClock: rows = {kDartsToFinish, kTargets, kDarts}; break;
    default: break;
    }
    std::vector<StatLine> lines;
    for (const Row& row : rows)
        lines.push_back({row.label, row.figure(stats.player), row.figure(stats.computer)});
    return lines;
}

void ResultUIScene::ShowMatchStats(EGameMode mode, const MatchStats& stats)
{
    engine::RectTransform* panel = matchStatsPanel.get();
    if (!panel)
        return;
    const std::vector<StatLine> lines = MatchStatLines(mode, stats);
    panel->gameObject()->SetActive(!lines.empty());
    // Runs over every row slot and not just the filled ones, so rows left from a longer table are
    // switched off: cricket's three lines after an x01 match hide slot 3 and up.
    for (size_t i = 0; i < kStatLines; ++i) {
        const bool used = i < lines.size();
        // Row objects and texts are each checked, so a slot that lacks one of them still fills the
        // others.
        if (engine::GameObject* row = statRows[i].get())
            row->SetActive(used);
        if (!used)
            continue;
        if (statLabels[i])
            statLabels[i]->set_text(lines[i].label);
        if (statPlayer[i])
            statPlayer[i]->set_text(lines[i].player);
        if (statComputer[i])
            statComputer[i]->set_text(lines[i].computer);
    }
    // The table is as tall as its rows and sits beside whichever panel shows.
    panel->set_sizeDelta({panel->sizeDelta().x, matchStatsBaseHeight + matchStatsRowPitch * lines.size()});
    // Position and scale both follow readyToShowNative and must be chosen together, or the table
    // would sit in one layout's place at the other's size.
    panel->set_anchoredPosition(readyToShowNative ? matchStatsNativePos : matchStatsPos);
    panel->RelayoutTree();
    const float scale = readyToShowNative ? matchStatsNativeScale : 1.0f;
    panel->set_localScale({scale, scale, 1.0f});
}

}  // namespace Ovrant::Darts::GameLogic::UI
