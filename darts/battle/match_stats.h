#pragma once

#include <array>
#include <cstdint>

#include "darts/core/game_enums.h"
#include "darts/core/shoot_result.h"

namespace Ovrant::Darts::GameLogic::Battle {

// The figures a darts player judges one side of a match by. Plain counts;
// the rates are worked out from them so that several matches add up by
// summing fields. Which figures mean something depends on the rule set:
// the visit figures and checkouts for 301/501 (visits also for Count Up),
// marks for Cricket, targets and darts to finish for Around the Clock.
struct SideStats {
    int32_t dartsThrown = 0;
    // 301/501: points taken off the score, a busted visit counting 0.
    // Count Up and Cricket: points added to the side's total.
    int32_t pointsScored = 0;
    // Turns thrown, the last one counted even when the match ended in it.
    int32_t visits = 0;
    // 301/501: the first three visits of the match.
    int32_t firstNinePoints = 0;
    int32_t firstNineDarts = 0;
    // 301/501 and Count Up: the best visit and the visits of 100 or more and of 180.
    int32_t highestVisit = 0;
    int32_t visits100Plus = 0;
    int32_t visits180 = 0;
    int32_t busts = 0;
    // 301/501: darts thrown while the remaining score was a double (2-40
    // even) or the inner bull (50), that is, darts at a finishing double.
    int32_t checkoutDarts = 0;
    int32_t checkoutsHit = 0;
    // The score the winning visit started from.
    int32_t bestCheckout = 0;
    // Cricket: marks that counted, those that closed a number and those that scored.
    int32_t marks = 0;
    // Around the Clock: targets passed (the bull counts as the 21st) and the
    // darts the side needed to hit the bull; 0 while it has not.
    int32_t targetsHit = 0;
    int32_t dartsToFinish = 0;

    // Points per three darts.
    double ThreeDartAverage() const { return dartsThrown ? 3.0 * pointsScored / dartsThrown : 0.0; }
    double FirstNineAverage() const { return firstNineDarts ? 3.0 * firstNinePoints / firstNineDarts : 0.0; }
    // Legs won per dart at a finishing double, in percent.
    double CheckoutRate() const { return checkoutDarts ? 100.0 * checkoutsHit / checkoutDarts : 0.0; }
    // Per round of three darts.
    double MarksPerRound() const { return dartsThrown ? 3.0 * marks / dartsThrown : 0.0; }
    double PointsPerRound() const { return ThreeDartAverage(); }

    // Adds another match's figures (totals add, bests take the larger).
    void Add(const SideStats& other);
};

struct MatchStats {
    SideStats player;
    SideStats computer;
};

// The rule set a battle's landings are counted under.
enum class EStatsRules : int32_t {
    None = 0,
    X01 = 1,
    Cricket = 2,
    CountUp = 3,
    AroundTheClock = 4,
};

// One landed dart as the battle saw it: the side's score before the rule
// set judged it and after (the remaining score in 301/501, the points in
// Count Up and Cricket, the target in Around the Clock).
struct StatsDart {
    Core::EPlayer side = Core::EPlayer::Player;
    Core::ShootResult landing;
    int32_t scoreBefore = 0;
    int32_t scoreAfter = 0;
    // The dart's place in the visit, 0-2.
    int32_t dartIndex = 0;
    // The visit ended with this dart (third dart, bust or the match decided).
    bool visitOver = false;
    // This dart won the match for its side.
    bool wonMatch = false;
};

// Keeps MatchStats up to date as darts land. No allocation.
class MatchStatsRecorder {
public:
    void Reset();
    void RecordDart(EStatsRules rules, const StatsDart& dart);
    const MatchStats& stats() const { return m_stats; }

private:
    struct Visit {
        int32_t points = 0;
        int32_t darts = 0;
        int32_t startScore = 0;
    };

    void RecordX01(SideStats& side, Visit& visit, const StatsDart& dart);
    void RecordCricket(SideStats& side, Visit& visit, const StatsDart& dart);
    void EndVisit(EStatsRules rules, SideStats& side, Visit& visit);

    MatchStats m_stats;
    std::array<Visit, 2> m_visits{};
    // Each side's Cricket marks per number, 15-20 then the bull, up to 3.
    std::array<std::array<int32_t, 7>, 2> m_cricketMarks{};
};

// Whether a 301/501 score can be finished with one dart.
bool OnFinishingDouble(int32_t remainScore);

}  // namespace Ovrant::Darts::GameLogic::Battle
