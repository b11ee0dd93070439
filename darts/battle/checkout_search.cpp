/*
 * Finds ways to finish a score with a double as the last dart, within the darts left in a turn.
 * The constructor indexes the score table by multiplier and by value; a search then fixes the
 * finishing double, loops over the dart before it and looks up the first of three darts by value.
 * Enumerate builds every list, EnumerateShortest stops at the shortest finish, and FindPlan builds
 * just enough to draw one plan. All of them reuse the same three member lists, so a pointer or
 * reference to a plan holds only until the next search.
 */
#include "darts/battle/checkout_search.h"

#include "engine/core/runtime.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::EScoreZone;
using Core::ETimesZone;
using Core::TargetZone;

namespace {

TargetZone Zone(int32_t number, int32_t timesClass)
{
    return TargetZone{static_cast<EScoreZone>(number), static_cast<ETimesZone>(timesClass)};
}

}  // namespace

DartScoreTable BuildDartAllScores()
{
    DartScoreTable table;
    for (int32_t timesClass = 1; timesClass <= 3; ++timesClass) {
        std::vector<int32_t>& numbers = table[timesClass];
        for (int32_t number = 1; number <= 20; ++number)
            numbers.push_back(number);
    }
    // 25 is the bull: single for the outer ring, double (50) for the inner one. It has no triple,
    // so class 3 stops at 20. Appending it last keeps the lists ascending, which the searches rely
    // on to stop early.
    table[1].push_back(25);
    table[2].push_back(25);
    return table;
}

CheckoutSearch::CheckoutSearch(const DartScoreTable& scores)
{
    for (int32_t timesClass = 1; timesClass <= 3; ++timesClass) {
        const auto it = scores.find(timesClass);
        if (it != scores.end())
            m_numbers[timesClass] = it->second;
    }
    for (int32_t timesClass = 1; timesClass <= 3; ++timesClass) {
        for (const int32_t number : m_numbers[timesClass]) {
            // Groups zones by the points they score. Value 6, for example, gets single 6, double 3
            // and triple 2, in that order. With the standard table the largest value is triple 20,
            // so the index runs up to 60.
            const int32_t value = number * timesClass;
            if (value >= static_cast<int32_t>(m_zonesOfValue.size()))
                m_zonesOfValue.resize(value + 1);
            m_zonesOfValue[value].push_back(Zone(number, timesClass));
        }
    }
    // The largest lists a score up to 170 produces, so searches never grow them.
    m_oneDart.reserve(4);
    m_twoDart.reserve(64);
    m_threeDart.reserve(2048);
}

const std::vector<int32_t>& CheckoutSearch::NumbersOf(int32_t timesClass) const
{
    return m_numbers[timesClass];
}

void CheckoutSearch::Enumerate(int32_t remainScore, int32_t dartIndex)
{
    Clear();
    AddOneDartPlans(remainScore, dartIndex);
    // Both flags are set, so one pass fills the two-dart and three-dart lists together.
    AddLongerPlans(remainScore, dartIndex, true, true);
}

void CheckoutSearch::EnumerateShortest(int32_t remainScore, int32_t dartIndex)
{
    // Three-dart plans are built only when nothing shorter exists; they are the bulk of the work.
    if (!AddShortPlans(remainScore, dartIndex))
        AddLongerPlans(remainScore, dartIndex, false, true);
}

bool CheckoutSearch::AddShortPlans(int32_t remainScore, int32_t dartIndex)
{
    Clear();
    AddOneDartPlans(remainScore, dartIndex);
    // The two-dart loop is skipped as soon as a single dart finishes, since Choose would not look
    // at its list.
    if (m_oneDart.empty())
        AddLongerPlans(remainScore, dartIndex, true, false);
    return !m_oneDart.empty() || !m_twoDart.empty();
}

void CheckoutSearch::Clear()
{
    m_oneDart.clear();
    m_twoDart.clear();
    m_threeDart.clear();
}

void CheckoutSearch::AddOneDartPlans(int32_t remainScore, int32_t dartIndex)
{
    if (dartIndex < 0 || dartIndex > 2)
        return;
    for (const int32_t d : NumbersOf(2)) {
        // Doubles are distinct, so at most one plan is added: 40 gives double 20, 50 the inner
        // bull, and an odd score nothing.
        if (2 * d == remainScore) {
            AvailableZone plan;
            plan.CurIndex = dartIndex;
            plan.remainZones[dartIndex] = Zone(d, 2);
            m_oneDart.push_back(plan);
        }
    }
}

void CheckoutSearch::AddLongerPlans(int32_t remainScore, int32_t dartIndex, bool twoDarts, bool threeDarts)
{
    // Two darts must be left, so the third dart of a turn cannot start such a plan.
    if (dartIndex < 0 || dartIndex >= 2)
        return;
    // Three darts are left only at the start of a turn.
    threeDarts = threeDarts && dartIndex == 0;
    for (const int32_t d : NumbersOf(2)) {
        // The doubles ascend, so once one exceeds the score all later ones do too.
        if (2 * d > remainScore)
            break;
        const int32_t rest = remainScore - 2 * d;
        const TargetZone finish = Zone(d, 2);
        for (int32_t t = 1; t <= 3; ++t) {
            for (const int32_t s : NumbersOf(t)) {
                const int32_t v = s * t;
                // The dart before the double scores exactly the rest, giving a two-dart finish.
                // For 41 with double 16 the rest is 9, which single 9 and triple 3 both fill, so
                // two plans come from that double.
                if (v == rest) {
                    if (!twoDarts)
                        continue;
                    AvailableZone plan;
                    plan.CurIndex = dartIndex;
                    plan.remainZones[dartIndex] = Zone(s, t);
                    plan.remainZones[dartIndex + 1] = finish;
                    m_twoDart.push_back(plan);
                } else if (threeDarts && v < rest) {
                    // Something is still left over, and a first dart has to score it. With 170,
                    // the inner bull leaves 120, triple 20 takes 60 and the remaining 60 is looked
                    // up as the first dart.
                    AddThreeDartPlans(dartIndex, rest - v, Zone(s, t), finish);
                }
            }
        }
    }
}

void CheckoutSearch::AddThreeDartPlans(int32_t dartIndex, int32_t rest, const TargetZone& second,
                                       const TargetZone& finish)
{
    // A rest above the highest value of a single dart has no entry, so this pair of darts yields
    // no plan.
    if (rest < 0 || rest >= static_cast<int32_t>(m_zonesOfValue.size()))
        return;
    for (const TargetZone& first : m_zonesOfValue[rest]) {
        AvailableZone plan;
        plan.CurIndex = dartIndex;
        plan.remainZones[dartIndex] = first;
        plan.remainZones[dartIndex + 1] = second;
        plan.remainZones[dartIndex + 2] = finish;
        m_threeDart.push_back(plan);
    }
}

int CheckoutSearch::VisitThreeDartPlans(int32_t remainScore, int32_t dartIndex, int build)
{
    if (dartIndex != 0)
        return 0;
    int seen = 0;
    for (const int32_t d : NumbersOf(2)) {
        if (2 * d > remainScore)
            break;
        const int32_t rest = remainScore - 2 * d;
        for (int32_t t = 1; t <= 3; ++t) {
            for (const int32_t s : NumbersOf(t)) {
                const int32_t v = s * t;
                // Skips the same pairs that AddLongerPlans and AddThreeDartPlans leave out: no
                // points left for a first dart, or more than one dart can score. The two walks
                // must stay in step, or an index would name a different plan here than in the full
                // list.
                if (v >= rest || rest - v >= static_cast<int32_t>(m_zonesOfValue.size()))
                    continue;
                const std::vector<TargetZone>& firsts = m_zonesOfValue[rest - v];
                const int count = static_cast<int>(firsts.size());
                // Plans are numbered across groups, so build falls in this group when it lies in
                // [seen, seen + count). With 5 seen and 3 in the group, build 6 takes firsts[1]. A
                // build of -1 matches nothing, and the walk just counts.
                if (build >= seen && build < seen + count) {
                    AvailableZone plan;
                    plan.CurIndex = dartIndex;
                    plan.remainZones[0] = firsts[static_cast<size_t>(build - seen)];
                    plan.remainZones[1] = Zone(s, t);
                    plan.remainZones[2] = Zone(d, 2);
                    m_threeDart.push_back(plan);
                    return seen + count;
                }
                seen += count;
            }
        }
    }
    return seen;
}

const AvailableZone* CheckoutSearch::Choose() const
{
    // There is never more than one one-dart plan, so no random draw is spent on it.
    if (!m_oneDart.empty())
        return &m_oneDart.front();
    if (!m_twoDart.empty())
        return &m_twoDart[engine::Random::Range(0, static_cast<int>(m_twoDart.size()))];
    if (!m_threeDart.empty())
        return &m_threeDart[engine::Random::Range(0, static_cast<int>(m_threeDart.size()))];
    return nullptr;
}

bool CheckoutSearch::FindPlan(int32_t remainScore, int32_t dartIndex, std::array<TargetZone, 3>& plan)
{
    // Choose reads a longer list only when every shorter one is empty, so
    // the longer lists are built only then, and of the three-dart plans
    // (thousands of them) only the one drawn: a landing asks for a plan.
    // Plans are counted in Enumerate's order, so the same draw picks the
    // same plan.
    const AvailableZone* chosen = nullptr;
    if (!AddShortPlans(remainScore, dartIndex)) {
        // Of the three-dart plans only the drawn one is built.
        const int count = VisitThreeDartPlans(remainScore, dartIndex, -1);
        if (count > 0) {
            // The second walk repeats the first one and stops at the drawn index. AddShortPlans
            // has cleared the list, so the plan built here is its only element.
            VisitThreeDartPlans(remainScore, dartIndex, engine::Random::Range(0, count));
            chosen = &m_threeDart.front();
        }
    } else {
        chosen = Choose();
    }
    if (chosen == nullptr)
        return false;
    // Entries before dartIndex belong to darts already thrown and are left as they are; on failure
    // the whole plan is left alone.
    for (int32_t i = dartIndex; i < 3; ++i)
        plan[i] = chosen->remainZones[i];
    return true;
}

}  // namespace Ovrant::Darts::GameLogic::Battle
