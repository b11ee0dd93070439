// darts-tool simulate --mode M --difficulty D --matches N --seed S
// [--player-spread MM]: whole matches headless with the real battle code and
// the scripted player; the same seed gives the same answer.

#include <cmath>
#include <cstdlib>

#include "common/game_log.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/match_simulator.h"
#include "darts/core/game_configuration_loader.h"
#include "tool_command.h"
#include "tool_commands.h"

namespace DartsTool {

using namespace Ovrant::Darts::GameLogic;

namespace {

Core::EGameMode ParseMode(const std::string& text)
{
    if (text == "301") return Core::EGameMode::Battle_301;
    if (text == "501") return Core::EGameMode::Battle_501;
    if (text == "countup") return Core::EGameMode::CountUp;
    if (text == "cricket") return Core::EGameMode::Criket;
    if (text == "aroundtheclock") return Core::EGameMode::AroundTheClock;
    throw UsageError("--mode must be 301, 501, countup, cricket or aroundtheclock");
}

Core::EDifficulty ParseDifficulty(const std::string& text)
{
    if (text == "easy") return Core::EDifficulty::Easy;
    if (text == "normal") return Core::EDifficulty::Normal;
    if (text == "hard") return Core::EDifficulty::Hard;
    throw UsageError("--difficulty must be easy, normal or hard");
}

long WholeNumber(const ToolArgs& options, const char* name, long low, long high)
{
    const std::string text = options.Text(name);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high)
        throw UsageError(std::string("--") + name + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return value;
}

double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

}  // namespace

int RunSimulate(const std::vector<std::string>& args)
{
    const ToolArgs options(args, {"mode", "difficulty", "matches", "seed", "player-spread", "config"}, {});
    if (!options.positional().empty())
        throw UsageError("takes options only");
    for (const char* required : {"mode", "difficulty", "matches", "seed"}) {
        if (!options.Has(required))
            throw UsageError(std::string("missing --") + required);
    }
    Battle::SimulationSettings settings;
    settings.mode = ParseMode(options.Text("mode"));
    settings.difficulty = ParseDifficulty(options.Text("difficulty"));
    settings.matches = static_cast<int>(WholeNumber(options, "matches", 1, 1000000));
    settings.seed = static_cast<uint32_t>(WholeNumber(options, "seed", 0, 4294967295L));
    settings.playerSpreadMillimetres = options.NumberOr("player-spread", settings.playerSpreadMillimetres);
    if (!(settings.playerSpreadMillimetres >= 0.0f) || settings.playerSpreadMillimetres > 500.0f)
        throw UsageError("--player-spread must lie between 0 and 500 millimetres");
    settings.configuration = std::make_shared<Core::GameConfiguration>(
        Core::LoadGameConfiguration(options.Has("config") ? options.Text("config") : std::string()));

    // The battle writes a line for nearly every step; a simulation wants none.
    Ovrant::Common::GameLog::logMessage = false;
    Ovrant::Darts::Content::RegisterBattleScene();
    Battle::MatchSimulator simulator(settings);
    const Battle::SimulationReport report = simulator.Run();

    nlohmann::json answer = {{"matches", report.matches},
                             {"playerWins", report.playerWins},
                             {"aiWins", report.aiWins},
                             {"darts", report.darts},
                             {"playerAverage", Rounded(report.playerAverage())},
                             {"aiAverage", Rounded(report.aiAverage())}};
    if (report.unfinished > 0)
        answer["unfinished"] = report.unfinished;
    if (settings.mode == Core::EGameMode::Battle_301 || settings.mode == Core::EGameMode::Battle_501) {
        answer["aiCheckoutAttempts"] = report.aiCheckoutAttempts;
        answer["aiCheckouts"] = report.aiCheckouts;
    }
    PrintAnswer(answer);
    return 0;
}

}  // namespace DartsTool
