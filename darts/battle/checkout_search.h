#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "darts/core/target_zone.h"

namespace Ovrant::Darts::GameLogic::Battle {

// The numbers a dart can score per multiplier class (1 single, 2 double,
// 3 triple), each list ascending: singles and doubles 1-20 then 25, triples
// 1-20. The game frame holds the table the battles read.
using DartScoreTable = std::map<int32_t, std::vector<int32_t>>;
DartScoreTable BuildDartAllScores();

// One candidate finish: the zones from dart CurIndex on, in throwing order.
struct AvailableZone {
    int32_t CurIndex = 0;
    std::array<Core::TargetZone, 3> remainZones{};
};

// The double-out checkout search of 301/501. For a remaining score and the
// index of the next dart it lists every finish within the darts left in the
// turn: the one-dart list, then the two-dart list, then the three-dart list,
// each in enumeration order. The lists keep their storage between searches,
// so a warmed-up search does not allocate.
class CheckoutSearch {
public:
    explicit CheckoutSearch(const DartScoreTable& scores);

    // Rebuilds the three lists for remainScore with dartIndex (0-2) as the
    // next dart of the turn.
    void Enumerate(int32_t remainScore, int32_t dartIndex);
    // Enumerate up to the first list that is not empty: the lists after it
    // stay empty.
    void EnumerateShortest(int32_t remainScore, int32_t dartIndex);

    const std::vector<AvailableZone>& oneDart() const { return m_oneDart; }
    const std::vector<AvailableZone>& twoDart() const { return m_twoDart; }
    const std::vector<AvailableZone>& threeDart() const { return m_threeDart; }
    bool Empty() const { return m_oneDart.empty() && m_twoDart.empty() && m_threeDart.empty(); }

    // The plan a side follows: the first one-dart finish, else a random
    // two-dart finish, else a random three-dart finish (engine generator).
    // Null when the score cannot be finished this turn.
    const AvailableZone* Choose() const;

    // Enumerate then Choose, building only the lists Choose reads; on
    // success copies the plan's zones from dartIndex on into plan (earlier
    // elements are left as they were).
    bool FindPlan(int32_t remainScore, int32_t dartIndex, std::array<Core::TargetZone, 3>& plan);

private:
    const std::vector<int32_t>& NumbersOf(int32_t timesClass) const;
    void Clear();
    // Clears, then builds the one- and two-dart lists; true when either has a plan.
    bool AddShortPlans(int32_t remainScore, int32_t dartIndex);
    void AddOneDartPlans(int32_t remainScore, int32_t dartIndex);
    void AddLongerPlans(int32_t remainScore, int32_t dartIndex, bool twoDarts, bool threeDarts);
    // Walks the three-dart plans in enumeration order and returns how many
    // there are; the one at index `build` (if any) goes into the list alone.
    int VisitThreeDartPlans(int32_t remainScore, int32_t dartIndex, int build);
    void AddThreeDartPlans(int32_t dartIndex, int32_t rest, const Core::TargetZone& second,
                           const Core::TargetZone& finish);

    std::array<std::vector<int32_t>, 4> m_numbers;  // by class; index 0 unused
    // The zones that score each value, by class and then by number: the
    // order in which the walk over the classes meets them.
    std::vector<std::vector<Core::TargetZone>> m_zonesOfValue;
    std::vector<AvailableZone> m_oneDart;
    std::vector<AvailableZone> m_twoDart;
    std::vector<AvailableZone> m_threeDart;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
