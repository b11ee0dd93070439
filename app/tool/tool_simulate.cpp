// darts-tool simulate --mode M --difficulty D --matches N --seed S
// [--player-spread MM] [--player-as D]: whole matches headless with the real
// battle code and the scripted player, or the computer of difficulty D on the
// human's side; the same seed gives the same answer.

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

// Names are matched exactly, case included. Anything else throws, so callers never receive a mode
// the user did not name.
Core::EGameMode ParseMode(const std::string& text)
{
    if (text == "301") return Core::EGameMode::Battle_301;
    if (text == "501") return Core::EGameMode::Battle_501;
    if (text == "countup") return Core::EGameMode::CountUp;
    if (text == "cricket") return Core::EGameMode::Criket;
    if (text == "aroundtheclock") return Core::EGameMode::AroundTheClock;
    throw UsageError("--mode must be 301, 501, countup, cricket or aroundtheclock");
}

// option only serves the error message, so that --player-as can share the parser and still be
// named correctly.
Core::EDifficulty ParseDifficulty(const std::string& text, const char* option = "--difficulty")
{
    if (text == "easy") return Core::EDifficulty::Easy;
    if (text == "normal") return Core::EDifficulty::Normal;
    if (text == "hard") return Core::EDifficulty::Hard;
    throw UsageError(std::string(option) + " must be easy, normal or hard");
}

// name comes without its dashes, and both bounds are accepted values. An absent option throws from
// Text before any parsing.
long WholeNumber(const ToolArgs& options, const char* name, long low, long high)
{
    const std::string text = options.Text(name);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "12.5" stops at the dot and "1e3" at the e, so both are refused rather than cut to 12 and 1.
    if (text.empty() || *end != '\0' || value < low || value > high)
        throw UsageError(std::string("--") + name + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return value;
}

// Keeps three decimals: 45.67891 becomes 45678.91, rounds to 45679 and comes back as 45.679.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }
// A zero whole gives 0.0 instead of a division by zero, whose NaN or infinity JSON cannot hold. A
// reader therefore has to look at the counts to tell "none" from a true zero.
double Ratio(double part, double whole) { return whole > 0.0 ? Rounded(part / whole) : 0.0; }

// One side's figures, those the rule set gives meaning to.
nlohmann::json SideFigures(Core::EGameMode mode, const Battle::SideStats& side, int finishes)
{
    // Darts and visits are written for every mode; the switch adds the rest, so the set of keys
    // depends on the mode and a reader cannot expect "points" in each answer.
    nlohmann::json figures = {{"darts", side.dartsThrown}, {"visits", side.visits}};
    switch (mode) {
    case Core::EGameMode::Battle_301:
    case Core::EGameMode::Battle_501:
        figures["points"] = side.pointsScored;
        figures["threeDartAverage"] = Rounded(side.ThreeDartAverage());
        figures["firstNineAverage"] = Rounded(side.FirstNineAverage());
        figures["highestVisit"] = side.highestVisit;
        figures["visits100Plus"] = side.visits100Plus;
        figures["visits180"] = side.visits180;
        figures["busts"] = side.busts;
        figures["checkoutDarts"] = side.checkoutDarts;
        figures["checkouts"] = side.checkoutsHit;
        figures["checkoutRate"] = Rounded(side.CheckoutRate());
        figures["bestCheckout"] = side.bestCheckout;
        break;
    case Core::EGameMode::CountUp:
        figures["points"] = side.pointsScored;
        figures["pointsPerRound"] = Rounded(side.PointsPerRound());
        figures["highestVisit"] = side.highestVisit;
        figures["visits100Plus"] = side.visits100Plus;
        figures["visits180"] = side.visits180;
        break;
    case Core::EGameMode::Criket:
        figures["points"] = side.pointsScored;
        figures["marks"] = side.marks;
        figures["marksPerRound"] = Rounded(side.MarksPerRound());
        figures["pointsPerRound"] = Rounded(side.PointsPerRound());
        break;
    case Core::EGameMode::AroundTheClock:
        figures["targetsHit"] = side.targetsHit;
        // finishes is a count over all the matches, passed in separately because it comes from the
        // report and not from SideStats. This is the only mode that uses it.
        figures["finishes"] = finishes;
        // Over the matches the side finished, and as the whole round would
        // take at the side's rate of hits (21 targets).
        figures["dartsToFinish"] = Ratio(side.dartsToFinish, finishes);
        // Counts every dart thrown, finished match or not, so it still says something when
        // finishes is 0 and dartsToFinish falls to 0.0: 300 darts for 120 targets give 2.5.
        figures["dartsPerTarget"] = Ratio(side.dartsThrown, side.targetsHit);
        break;
    default: break;
    }
    return figures;
}

// The computer's figure that tells its form, round by round.
nlohmann::json ByRound(Core::EGameMode mode, const Battle::SimulationReport& report)
{
    nlohmann::json rounds = nlohmann::json::array();
    for (const Battle::RoundFigures& round : report.computerByRound) {
        // Stops at the first round without darts instead of skipping it, so an entry's place in
        // the array stays its round's place in the report.
        if (round.darts == 0)
            break;
        const double darts = static_cast<double>(round.darts);
        // Cricket and the points modes are scaled to a visit of three darts, Around the Clock to a
        // single dart. Over 120 darts, 90 marks give 2.25, 30 targets give 0.25 and 2000 points
        // give 50.
        if (mode == Core::EGameMode::Criket)
            rounds.push_back(Ratio(3.0 * round.marks, darts));
        else if (mode == Core::EGameMode::AroundTheClock)
            rounds.push_back(Ratio(round.targetsHit, darts));
        else
            rounds.push_back(Ratio(3.0 * round.points, darts));
    }
    return rounds;
}

}  // namespace

int RunSimulate(const std::vector<std::string>& args)
{
    // Every option here takes a value, so the set of flags is empty.
    const ToolArgs options(args, {"mode", "difficulty", "matches", "seed", "player-spread", "player-as", "config"}, {});
    if (!options.positional().empty())
        throw UsageError("takes options only");
    // Run before any value is parsed, so a missing option is reported ahead of a malformed one;
    // with several missing, the first in this order is named.
    for (const char* required : {"mode", "difficulty", "matches", "seed"}) {
        if (!options.Has(required))
            throw UsageError(std::string("missing --") + required);
    }
    Battle::SimulationSettings settings;
    settings.mode = ParseMode(options.Text("mode"));
    settings.difficulty = ParseDifficulty(options.Text("difficulty"));
    settings.matches = static_cast<int>(WholeNumber(options, "matches", 1, 1000000));
    // The upper bound is the largest uint32_t, so the cast keeps every accepted seed as it was
    // typed.
    settings.seed = static_cast<uint32_t>(WholeNumber(options, "seed", 0, 4294967295L));
    // The fallback is the value the settings were built with, which keeps the default in one
    // place, outside this tool.
    settings.playerSpreadMillimetres = options.NumberOr("player-spread", settings.playerSpreadMillimetres);
    // Written as a negated comparison so that a NaN would be refused as well. 0 and 500 themselves
    // are allowed.
    if (!(settings.playerSpreadMillimetres >= 0.0f) || settings.playerSpreadMillimetres > 500.0f)
        throw UsageError("--player-spread must lie between 0 and 500 millimetres");
    // Without the option playerAs keeps its initial value, which leaves the scripted player on the
    // human's side.
    if (options.Has("player-as"))
        settings.playerAs = ParseDifficulty(options.Text("player-as"), "--player-as");
    // ToolArgs refuses an empty --config, so the empty string reaches the loader only when the
    // option is absent. Loading comes after the other options are checked, so a mistake in those
    // is reported before the file is touched.
    settings.configuration = std::make_shared<Core::GameConfiguration>(
        Core::LoadGameConfiguration(options.Has("config") ? options.Text("config") : std::string()));

    // The battle writes a line for nearly every step; a simulation wants none.
    Ovrant::Common::GameLog::logMessage = false;
    // Registered before the simulator is built, so that the battle scene is known by the time a
    // match can ask for it.
    Ovrant::Darts::Content::RegisterBattleScene();
    Battle::MatchSimulator simulator(settings);
    const Battle::SimulationReport report = simulator.Run();

    // Both sides go through the same function and so carry the same keys; the round by round
    // figures exist for the computer alone.
    nlohmann::json answer = {{"matches", report.matches},
                             {"playerWins", report.playerWins},
                             {"aiWins", report.aiWins},
                             {"darts", report.darts},
                             {"player", SideFigures(settings.mode, report.player, report.playerFinishes)},
                             {"computer", SideFigures(settings.mode, report.computer, report.computerFinishes)},
                             {"computerByRound", ByRound(settings.mode, report)}};
    // The key appears only when there is something to tell, so a reader must take its absence as
    // zero.
    if (report.unfinished > 0)
        answer["unfinished"] = report.unfinished;
    PrintAnswer(answer);
    return 0;
}

}  // namespace DartsTool
