/*
 * Holds the scoring rules of Cricket as functions without state of their own: the caller owns a
 * mark table per side and passes it in. A landing is turned into a number and a count of marks,
 * SetZoneStatus adds the marks to the thrower's table and returns the points, and DecideCricket
 * judges from both sides' progress and points whether the game is over.
 */
#include "darts/battle/cricket_rules.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::ETargetZone;

void CricketRules::ResetDict(LockSignDict& dict)
{
    // A retried match keeps the nodes: only the marks go back.
    if (dict.size() == 7 && dict.count(25) != 0 && dict.begin()->first == 15 && dict.rbegin()->first == 25) {
        for (auto& entry : dict)
            entry.second = ELockSign::Locked;
        return;
    }
    dict.clear();
    for (int32_t number = 15; number <= 20; ++number)
        dict[number] = ELockSign::Locked;
    dict[25] = ELockSign::Locked;
}

int32_t CricketRules::NumberOf(const Core::ShootResult& landing)
{
    // Both bulls are recognised by their zone, so landing.score is not consulted for them.
    if (landing.zone == ETargetZone::Bullseye || landing.zone == ETargetZone::SingleBull)
        return 25;
    return landing.score;
}

int32_t CricketRules::MarksOf(const Core::ShootResult& landing)
{
    switch (landing.zone) {
    case ETargetZone::InnerZone:
    case ETargetZone::OutterZone:
    case ETargetZone::SingleBull: return 1;
    case ETargetZone::DoubleZone:
    case ETargetZone::Bullseye: return 2;
    case ETargetZone::TrippleZone: return 3;
    default: return 0;
    }
}

bool CricketRules::ValidShoot(const LockSignDict& dict, const Core::ShootResult& landing)
{
    if (landing.zone == ETargetZone::Bullseye || landing.zone == ETargetZone::SingleBull)
        return true;
    if (landing.zone == ETargetZone::Miss)
        return false;
    return dict.count(landing.score) != 0;
}

bool CricketRules::DictUnlockAll(const LockSignDict& dict)
{
    // A single number short of Unlock is enough to fail; an empty table would count as fully
    // opened.
    for (const auto& [number, sign] : dict) {
        if (sign != ELockSign::Unlock)
            return false;
    }
    return true;
}

bool CricketRules::IsUnlock(const LockSignDict& dict, int32_t number)
{
    const auto it = dict.find(number);
    return it != dict.end() && it->second == ELockSign::Unlock;
}

int32_t CricketRules::SetZoneStatus(LockSignDict& own, const LockSignDict& other, const Core::ShootResult& landing)
{
    const int32_t number = NumberOf(landing);
    const auto ownIt = own.find(number);
    if (ownIt == own.end() || MarksOf(landing) == 0)
        return 0;
    const bool otherOpen = IsUnlock(other, number);
    const int32_t before = static_cast<int32_t>(ownIt->second);
    // Already open before this dart: the whole dart scores, unless the opponent has the number
    // open as well.
    if (before >= static_cast<int32_t>(ELockSign::Unlock))
        return otherOpen ? 0 : landing.FinalScore();

    const int32_t after = before + MarksOf(landing);
    int32_t points = 0;
    // More than three marks: the surplus scores and the state stops at Unlock. Two marks plus a
    // triple 20 make 5, so 2 surplus marks give 40 points, or 0 if the opponent has opened 20.
    // Exactly three marks take the other branch, which stores Unlock and scores nothing.
    if (after >= static_cast<int32_t>(ELockSign::Max)) {
        points = otherOpen ? 0 : number * (after - static_cast<int32_t>(ELockSign::Unlock));
        ownIt->second = ELockSign::Unlock;
    } else {
        ownIt->second = static_cast<ELockSign>(after);
    }
    return points;
}

CricketDecision DecideCricket(bool playerUnlockAll, bool npcUnlockAll, int32_t playerPoints, int32_t npcPoints)
{
    // With everything open on both sides the points decide at once. If only one side is done but
    // trails, say 40 to 60, none of the conditions hold and play goes on.
    if (playerUnlockAll && npcUnlockAll)
        return {true, playerPoints >= npcPoints};
    if (playerUnlockAll && playerPoints >= npcPoints)
        return {true, true};
    if (npcUnlockAll && npcPoints >= playerPoints)
        return {true, false};
    return {};
}

}  // namespace Ovrant::Darts::GameLogic::Battle

