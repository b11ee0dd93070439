/*
 * Turns the darts of a match into running statistics for each side. RecordDart picks the side and
 * its open visit, counts the dart, hands it to the rule set's own scoring and, on the visit's last
 * dart, lets EndVisit fold the visit into the side's totals. Visits and Cricket marks are kept per
 * side between calls, so darts must arrive in throwing order and Reset must come before a new
 * match.
 */
#include "darts/battle/match_stats.h"

#include <algorithm>

#include "darts/battle/cricket_rules.h"
#include "darts/battle/x01_rules.h"

namespace Ovrant::Darts::GameLogic::Battle {

namespace {

constexpr int32_t kBull = 25;
constexpr int32_t kFirstNineVisits = 3;

// The slot of a Cricket number in the marks arrays, or -1.
int32_t CricketSlot(int32_t number)
{
    if (number >= 15 && number <= 20)
        return number - 15;
    return number == kBull ? 6 : -1;
}

}  // namespace

bool OnFinishingDouble(int32_t remainScore)
{
    // 50 goes out on the bull and even scores from 2 to 40 on a double, such as 32 on double 16;
    // 42 or an odd score cannot finish with one dart.
    return remainScore == 2 * kBull || (remainScore >= 2 && remainScore <= 40 && remainScore % 2 == 0);
}

void SideStats::Add(const SideStats& other)
{
    dartsThrown += other.dartsThrown;
    pointsScored += other.pointsScored;
    visits += other.visits;
    firstNinePoints += other.firstNinePoints;
    firstNineDarts += other.firstNineDarts;
    highestVisit = std::max(highestVisit, other.highestVisit);
    visits100Plus += other.visits100Plus;
    visits180 += other.visits180;
    busts += other.busts;
    checkoutDarts += other.checkoutDarts;
    checkoutsHit += other.checkoutsHit;
    bestCheckout = std::max(bestCheckout, other.bestCheckout);
    marks += other.marks;
    targetsHit += other.targetsHit;
    // A sum over matches: finishes of 30 and 40 darts give 70, so an average needs the number of
    // finishes, not of matches.
    dartsToFinish += other.dartsToFinish;
}

void MatchStatsRecorder::Reset()
{
    m_stats = MatchStats{};
    m_visits = {};
    m_cricketMarks = {};
}

void MatchStatsRecorder::RecordDart(EStatsRules rules, const StatsDart& dart)
{
    if (rules == EStatsRules::None)
        return;
    const bool human = dart.side == Core::EPlayer::Player;
    SideStats& side = human ? m_stats.player : m_stats.computer;
    Visit& visit = m_visits[human ? 0 : 1];
    // Kept for the whole visit because a checkout is worth the score the visit began with: 170
    // taken out with 60, 60 and 50 counts as 170, not 50.
    if (dart.dartIndex == 0 || visit.darts == 0)
        visit.startScore = dart.scoreBefore;
    ++side.dartsThrown;
    ++visit.darts;

    switch (rules) {
    case EStatsRules::X01: RecordX01(side, visit, dart); break;
    case EStatsRules::Cricket: RecordCricket(side, visit, dart); break;
    case EStatsRules::CountUp: {
        const int32_t points = dart.scoreAfter - dart.scoreBefore;
        side.pointsScored += points;
        visit.points += points;
        break;
    }
    case EStatsRules::AroundTheClock:
        // The winning dart is a hit even if it leaves the score unchanged.
        if (dart.scoreAfter != dart.scoreBefore || dart.wonMatch)
            ++side.targetsHit;
        if (dart.wonMatch)
            side.dartsToFinish = side.dartsThrown;
        break;
    case EStatsRules::None: break;
    }
    // Must follow the scoring above, so that the visit's total includes this dart.
    if (dart.visitOver)
        EndVisit(rules, side, visit);
}

void MatchStatsRecorder::RecordX01(SideStats& side, Visit& visit, const StatsDart& dart)
{
    if (OnFinishingDouble(dart.scoreBefore))
        ++side.checkoutDarts;
    switch (JudgeX01Dart(dart.scoreBefore, dart.landing)) {
    case EX01Outcome::Continue:
    case EX01Outcome::Win: {
        const int32_t points = dart.landing.FinalScore();
        side.pointsScored += points;
        visit.points += points;
        break;
    }
    case EX01Outcome::Bust:
        // The visit's darts come off again: a busted visit scores nothing.
        side.pointsScored -= visit.points;
        visit.points = 0;
        ++side.busts;
        break;
    }
    if (dart.wonMatch) {
        ++side.checkoutsHit;
        side.bestCheckout = std::max(side.bestCheckout, visit.startScore);
    }
}

void MatchStatsRecorder::RecordCricket(SideStats& side, Visit& visit, const StatsDart& dart)
{
    const int32_t number = CricketRules::NumberOf(dart.landing);
    const int32_t slot = CricketSlot(number);
    // Also keeps the division by number below away from zero.
    if (slot < 0)
        return;
    // Marks that close count always; marks beyond the third count when they
    // scored, which the side's points tell.
    int32_t& own = m_cricketMarks[dart.side == Core::EPlayer::Player ? 0 : 1][static_cast<size_t>(slot)];
    const int32_t closing = std::min(CricketRules::MarksOf(dart.landing), 3 - own);
    own += closing;
    const int32_t points = dart.scoreAfter - dart.scoreBefore;
    // With two marks on 20, a treble closes with one; if the other two scored 40 points, 40 / 20
    // adds 2, making 3 marks. If they scored nothing, only the closing mark counts.
    side.marks += closing + points / number;
    side.pointsScored += points;
    visit.points += points;
}

void MatchStatsRecorder::EndVisit(EStatsRules rules, SideStats& side, Visit& visit)
{
    // Tested before the visit is counted, so visits 0, 1 and 2 pass. A visit cut short adds only
    // the darts it threw.
    if (rules == EStatsRules::X01 && side.visits < kFirstNineVisits) {
        side.firstNinePoints += visit.points;
        side.firstNineDarts += visit.darts;
    }
    ++side.visits;
    if (rules == EStatsRules::X01 || rules == EStatsRules::CountUp) {
        side.highestVisit = std::max(side.highestVisit, visit.points);
        // A 180 counts in both tallies.
        if (visit.points >= 100)
            ++side.visits100Plus;
        if (visit.points == 180)
            ++side.visits180;
    }
    visit.points = 0;
    // Zero darts also makes the next dart set a fresh startScore.
    visit.darts = 0;
}

}  // namespace Ovrant::Darts::GameLogic::Battle
