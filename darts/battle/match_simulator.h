#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "darts/battle/match_stats.h"
#include "darts/core/game_configuration.h"
#include "darts/core/game_enums.h"

namespace Ovrant::Darts::GameLogic::Battle {

// Plays whole matches headless with the real battle code, the scripted
// player on the human side and game time stepped in long frames wherever
// no swipe is being measured. For tools and benchmarks; the battle scene's
// builder must be registered first.
struct SimulationSettings {
    Core::EGameMode mode = Core::EGameMode::Battle_501;
    Core::EDifficulty difficulty = Core::EDifficulty::Normal;
    int matches = 10;
    uint32_t seed = 1;
    float playerSpreadMillimetres = 8.0f;
    // The human's side thrown by the computer of this difficulty instead
    // of the club player's choices (the spread still blurs each dart).
    std::optional<Core::EDifficulty> playerAs;
    std::shared_ptr<Core::GameConfiguration> configuration;
};

// The computer's figures over its darts thrown in one round of the match.
struct RoundFigures {
    int64_t darts = 0;
    int64_t points = 0;
    int64_t marks = 0;
    int64_t targetsHit = 0;
};

struct SimulationReport {
    // Rounds past the last bucket count in the last one.
    static constexpr int kRoundBuckets = 12;

    int matches = 0;
    int playerWins = 0;
    int aiWins = 0;
    // Matches that hit the dart limit without a decision.
    int unfinished = 0;
    int64_t darts = 0;
    int64_t frames = 0;
    // Every match's statistics added up (bests are the best of any match),
    // measured by the battle as the game's screens show them.
    SideStats player;
    SideStats computer;
    // Around the Clock: matches in which each side hit the bull.
    int playerFinishes = 0;
    int computerFinishes = 0;
    std::array<RoundFigures, kRoundBuckets> computerByRound{};
};

class MatchSimulator {
public:
    explicit MatchSimulator(const SimulationSettings& settings);
    ~MatchSimulator();
    MatchSimulator(const MatchSimulator&) = delete;
    MatchSimulator& operator=(const MatchSimulator&) = delete;

    // Plays the next match to its decision; false when the battle could not be set up.
    bool PlayMatch();
    // Plays the settings' number of matches.
    SimulationReport Run();
    const SimulationReport& report() const { return m_report; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    SimulationSettings m_settings;
    SimulationReport m_report;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
