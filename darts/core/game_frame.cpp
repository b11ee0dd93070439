#include "darts/core/game_frame.h"

#include "darts/battle/battle_base.h"

namespace Ovrant::Darts::GameLogic::Core {

void GameFrame::OnAwake()
{
    for (int32_t timesClass = 1; timesClass <= 3; ++timesClass) {
        std::vector<int32_t>& numbers = m_dartAllScores[timesClass];
        for (int32_t number = 1; number <= 20; ++number)
            numbers.push_back(number);
    }
    m_dartAllScores[1].push_back(25);
    m_dartAllScores[2].push_back(25);
    if (!m_playerProfile)
        m_playerProfile = std::make_unique<Battle::Player::PlayerProfile>(Configuration());
}

GameConfiguration& GameFrame::Configuration()
{
    if (!gameConfiguration)
        gameConfiguration = std::make_shared<GameConfiguration>();
    return *gameConfiguration;
}

void GameFrame::SetPlayerProfile(std::unique_ptr<Battle::Player::PlayerProfile> profile)
{
    m_playerProfile = std::move(profile);
}

Battle::BattleBase* GameFrame::CurrentBattle() const { return m_currentBattle.get(); }

void GameFrame::SetCurrentBattle(Battle::BattleBase* battle) { m_currentBattle = battle; }

void GameFrame::RetryBattle()
{
    if (Battle::BattleBase* battle = CurrentBattle())
        battle->RetryBattle();
}

}  // namespace Ovrant::Darts::GameLogic::Core
