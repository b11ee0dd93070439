#include "darts/battle/match_records_keeper.h"

#include "darts/battle/battle_base.h"
#include "darts/battle/battle_services.h"
#include "darts/core/player_profile.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::EGameMode;

Core::MatchFigures RecordFiguresOf(EGameMode mode, const SideStats& side, bool won)
{
    Core::MatchFigures figures;
    switch (mode) {
    case EGameMode::Battle_301:
    case EGameMode::Battle_501:
        figures.averageTotal = side.pointsScored;
        figures.averageParts = side.dartsThrown;
        figures.checkout = won ? side.bestCheckout : 0;
        figures.visits180 = side.visits180;
        break;
    case EGameMode::CountUp:
        figures.averageTotal = side.pointsScored;
        figures.averageParts = side.dartsThrown;
        figures.visits180 = side.visits180;
        break;
    case EGameMode::Criket:
        figures.averageTotal = side.marks;
        figures.averageParts = side.dartsThrown;
        break;
    case EGameMode::AroundTheClock:
        // A side that never reached the bull has no darts to finish to count.
        if (side.dartsToFinish > 0) {
            figures.averageTotal = side.dartsToFinish;
            figures.averageParts = 1;
        }
        break;
    default: break;
    }
    return figures;
}

void RecordFinishedMatch(Player::PlayerProfile& profile, EGameMode mode, Core::EDifficulty difficulty, bool won,
                         const SideStats& side)
{
    if (!Core::MatchRecords::Keeps(mode))
        return;
    profile.Records().Add(mode, difficulty, won, RecordFiguresOf(mode, side, won));
}

// The rule set decides a match inside its landing hook, before the deciding dart is counted
// into the match statistics; a frame later every dart is in.
engine::Routine BattleBase::RecordMatchWhenCounted()
{
    co_await engine::NextFrame();
    if (!isBattleOver)
        co_return;
    Player::PlayerProfile* profile = BattleServices::Profile();
    if (!profile)
        co_return;
    // The record and the coins the result window is to pay are saved together, so
    // that a game stopped before that window opens loses neither.
    profile->ChangeTogether([&] {
        RecordFinishedMatch(*profile, BattleServices::GameMode(), Difficulty, PlayerWin, GetMatchStats().player);
        profile->OweMatchReward(Config().MatchReward(Difficulty, PlayerWin));
    });
}

}  // namespace Ovrant::Darts::GameLogic::Battle
