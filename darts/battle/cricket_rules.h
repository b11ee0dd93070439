#pragma once

#include <cstdint>
#include <map>

#include "darts/core/shoot_result.h"

namespace Ovrant::Darts::GameLogic::Battle {

// The marks of one side on one Cricket number.
enum class ELockSign : int32_t {
    Locked = 0,
    SingleLock = 1,
    DoubleLock = 2,
    Unlock = 3,  // three marks: the number is open for this side
    Max = 4,     // a bound, never stored
};

// The numbers in play.
enum class ECricketScore : int32_t {
    Score_15 = 15,
    Score_16 = 16,
    Score_17 = 17,
    Score_18 = 18,
    Score_19 = 19,
    Score_20 = 20,
    Score_Bullseye = 25,
};

// One side's marks by number; keys 15-20 and 25, enumerated in that order.
using LockSignDict = std::map<int32_t, ELockSign>;

class CricketRules {
public:
    CricketRules() = delete;

    // Empties the map and fills it with every number Locked.
    static void ResetDict(LockSignDict& dict);
    // The number a landing counts for: 25 for both bulls, else its segment.
    static int32_t NumberOf(const Core::ShootResult& landing);
    // Marks the landing's ring is worth: 1 single, 2 double, 3 triple,
    // 1 outer bull, 2 inner bull, 0 a miss.
    static int32_t MarksOf(const Core::ShootResult& landing);
    static bool ValidShoot(const LockSignDict& dict, const Core::ShootResult& landing);
    static bool DictUnlockAll(const LockSignDict& dict);
    static bool IsUnlock(const LockSignDict& dict, int32_t number);
    // Applies the landing's marks to own and returns the points scored:
    // marks beyond the third score for the side while the opponent has not
    // opened the number. Numbers outside the game change nothing.
    static int32_t SetZoneStatus(LockSignDict& own, const LockSignDict& other, const Core::ShootResult& landing);
};

// Whether a Cricket game is decided after a dart, and for whom.
struct CricketDecision {
    bool over = false;
    bool playerWin = false;
};
// A side that has opened every number wins with at least the opponent's
// points; when both have, the human wins ties.
CricketDecision DecideCricket(bool playerUnlockAll, bool npcUnlockAll, int32_t playerPoints, int32_t npcPoints);

}  // namespace Ovrant::Darts::GameLogic::Battle
