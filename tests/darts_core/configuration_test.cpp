/*
 * Checks the game's tuning values: the built-in defaults, the shipped JSON asset that has to agree
 * with them, the loader's refusals, and the computer opponent's chances and target tiers. Most
 * loader tests follow one path: read the shipped asset as text, spoil one value, parse the result,
 * and look for the file name, the quoted field path or the problem in the GameConfigurationError.
 * Edits normally go through a JSON object, and through the raw text where such an object could not
 * hold the fault. Because they start from the shipped asset, these tests depend on its field names
 * and list lengths.
 */
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "darts/core/game_configuration.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/core/runtime.h"

namespace {

using namespace Ovrant::Darts::GameLogic::Core;
using nlohmann::json;

TEST(GameConfigurationDefaults, CurvesEaseBetweenTheirEndKeys)
{
    // The end keys are -0.5 and 1.0, with a smooth start and stop between them: -0.5 + 1.5 * (3t^2
    // - 2t^3). At t = 0.25 the bracket is 0.15625 and the height about -0.266, where a straight
    // line would give -0.125. The midpoint alone could not tell the two apart.
    const GameConfiguration config;
    EXPECT_FLOAT_EQ(config.EvaluateHeight(0.0f), -0.5f);
    EXPECT_FLOAT_EQ(config.EvaluateHeight(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(config.EvaluateHeight(0.5f), 0.25f);
    EXPECT_NEAR(config.EvaluateHeight(0.25f), -0.5f + 1.5f * (3 * 0.0625f - 2 * 0.015625f), 1e-6f);
    EXPECT_FLOAT_EQ(config.EvaluateHeightOffset(0.5f), 0.45f);
}

TEST(GameConfigurationDefaults, HorizonOffsetIsAMagnitudeOfTheClampedSpeed)
{
    const GameConfiguration config;
    EXPECT_FLOAT_EQ(config.GetHorizonOffset(100.0f), 0.15f);
    // The sign of the speed is dropped here, so a caller has to apply the direction itself. Speeds
    // past the maximum stay at the last key's 0.3.
    EXPECT_FLOAT_EQ(config.GetHorizonOffset(-100.0f), config.GetHorizonOffset(100.0f));
    EXPECT_FLOAT_EQ(config.GetHorizonOffset(5000.0f), 0.3f);
    EXPECT_FLOAT_EQ(config.GetHorizonOffset(0.0f), 0.0f);
}

std::string ReadShippedAsset()
{
    // Reads the text without the loader, so that tests can alter it before parsing. If the file
    // cannot be opened the text is empty, and json::parse then throws in the calling test.
    std::ifstream file(DefaultGameConfigurationPath());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(GameConfigurationLoader, ShippedAssetHoldsTheBuiltInDefaults)
{
    const GameConfiguration loaded = LoadGameConfiguration();
    const GameConfiguration defaults;
    // Besides the ends and the middle, 0.3 is sampled because curves with different tangents can
    // still agree at the other three ratios.
    for (float ratio : {0.0f, 0.3f, 0.5f, 1.0f}) {
        EXPECT_FLOAT_EQ(loaded.EvaluateHeight(ratio), defaults.EvaluateHeight(ratio));
        EXPECT_FLOAT_EQ(loaded.EvaluateHeightOffset(ratio), defaults.EvaluateHeightOffset(ratio));
        EXPECT_FLOAT_EQ(loaded.horizonOffsetCurve.Evaluate(ratio), defaults.horizonOffsetCurve.Evaluate(ratio));
    }
    // A tuning change has to be made in the asset and in the built-in defaults together, and the
    // literal numbers below have to follow.
    EXPECT_EQ(loaded.swipeSpeedYMax, defaults.swipeSpeedYMax);
    EXPECT_EQ(loaded.gravity, -10.0f);
    EXPECT_EQ(loaded.dartReadyRotation, glm::vec3(-45.0f, 0.0f, 0.0f));
    EXPECT_EQ(loaded.camStartDistRange, glm::vec2(0.1f, 1.0f));
    EXPECT_EQ(loaded.camRotateEaseType, engine::Ease::Unset);
    EXPECT_EQ(loaded.missAngleRange, glm::vec2(0.5f, 60.0f));
    EXPECT_EQ(loaded.errorAdjustDist, 0.001f);
    EXPECT_EQ(loaded.initOwnGold, 200);
    EXPECT_EQ(loaded.hardWinGold, 100);
    EXPECT_EQ(loaded.fullScreenCountToVideo, 2);
    // Only the presence of opponent zones is checked, one mode for its tiers and another for the
    // targets inside its first tier.
    EXPECT_FALSE(loaded.Battle301Easy.availiableZoneList.empty());
    EXPECT_FALSE(loaded.BattleCricketHard.availiableZoneList.front().detectZoneList.empty());
}

// Loads the shipped asset after one edit and returns the error message, or
// an empty text when it loaded.
std::string LoadEdited(const std::function<void(json&)>& edit)
{
    // The asset is parsed afresh on each call, so an edit cannot leak into the next case.
    json asset = json::parse(ReadShippedAsset());
    edit(asset);
    try {
        ParseGameConfiguration(asset.dump(), "edited.json");
    } catch (const GameConfigurationError& error) {
        // Only the loader's own error type is turned into text. An exception of another type
        // escapes and fails the test, so a parser error that slipped through would be noticed.
        return error.what();
    }
    return {};
}

TEST(GameConfigurationLoader, BrokenFieldsStopWithTheFieldAndTheFile)
{
    struct Case {
        const char* field;
        std::function<void(json&)> edit;
        const char* problem;
    };
    // Each row breaks one thing and gives the full path the message must name, list index
    // included. Some faults exist only in relation to another value: swipeSpeedYMax is a valid
    // number at 100 but lies below the minimum, a reversed range has two valid ends, and a curve
    // key at time 0 is out of order only after the key before it. A heightOffsetCurve that reaches
    // 0 is refused because the fall time comes from that offset and the flight divides by it.
    const Case cases[] = {
        {"gravity", [](json& a) { a.erase("gravity"); }, "is missing"},
        {"gravity", [](json& a) { a["gravity"] = "down"; }, "must be a number"},
        {"gravity", [](json& a) { a["gravity"] = 9.8; }, "out of range"},
        {"initOwnGold", [](json& a) { a["initOwnGold"] = 2.5; }, "must be an integer"},
        {"hardWinGold", [](json& a) { a["hardWinGold"] = -1; }, "out of range"},
        {"testAroundClock", [](json& a) { a["testAroundClock"] = 1; }, "must be true or false"},
        {"dartReadyRotation", [](json& a) { a["dartReadyRotation"] = json::array({1, 2}); }, "list of 3 numbers"},
        {"camEndDistRange", [](json& a) { a["camEndDistRange"] = json::array({2, 1}); }, "out of range"},
        {"camRotateEaseType", [](json& a) { a["camRotateEaseType"] = "Wobbly"; }, "names no easing"},
        {"swipeSpeedYMax", [](json& a) { a["swipeSpeedYMax"] = 100; }, "must exceed swipeSpeedYMin"},
        {"heightCurve[1].time", [](json& a) { a["heightCurve"][1]["time"] = 0; }, "out of order"},
        {"heightOffsetCurve", [](json& a) { a["heightOffsetCurve"][0]["value"] = 0; }, "must stay above 0"},
        {"horizonOffsetCurve[0].outTangent", [](json& a) { a["horizonOffsetCurve"][0].erase("outTangent"); },
         "is missing"},
        {"Battle501Hard", [](json& a) { a.erase("Battle501Hard"); }, "is missing"},
        {"BattleCountupNormal.availiableZoneList", [](json& a) { a["BattleCountupNormal"]["availiableZoneList"] = json::array(); },
         "at least one tier"},
        {"Battle301Easy.availiableZoneList[0].detectZoneList[0].scoreZone",
         [](json& a) { a["Battle301Easy"]["availiableZoneList"][0]["detectZoneList"][0]["scoreZone"] = 21; },
         "1 to 20 or 25"},
        {"BattleCricketEasy.availiableZoneList[0].detectZoneList[0].timesZone",
         [](json& a) { a["BattleCricketEasy"]["availiableZoneList"][0]["detectZoneList"][0]["timesZone"] = "Quad"; },
         "Single, Double, Tripple or All"},
        {"BattleAroundClockHard.accuracyCurve", [](json& a) { a["BattleAroundClockHard"].erase("accuracyCurve"); },
         "is missing"},
        {"dartConfiguration.allDartList[1].id",
         [](json& a) { a["dartConfiguration"]["allDartList"][1]["id"] = a["dartConfiguration"]["allDartList"][0]["id"]; },
         "repeats the id"},
        {"dartConfiguration.defaultDart.dartTexture",
         [](json& a) { a["dartConfiguration"]["defaultDart"]["dartTexture"] = 3; }, "must be a string"},
    };
    for (const Case& c : cases) {
        const std::string message = LoadEdited(c.edit);
        EXPECT_NE(message.find("edited.json"), std::string::npos) << message;
        // The quotes are part of the search, so a message about heightCurve[1].time does not pass
        // for one about heightCurve.
        EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST(GameConfigurationLoader, ZeroTurnsThePracticeAdAndTheRatingPromptOff)
{
    for (const char* field : {"practiceRoundScreen", "showCommentPlayRound"}) {
        // 0 has to load as a real value and not be rejected as missing or too small; -1, just
        // below it, must be refused with the field's name.
        json asset = json::parse(ReadShippedAsset());
        asset[field] = 0;
        const GameConfiguration loaded = ParseGameConfiguration(asset.dump(), "edited.json");
        EXPECT_EQ(std::string(field) == "practiceRoundScreen" ? loaded.practiceRoundScreen : loaded.showCommentPlayRound, 0)
            << field;

        const std::string negative = LoadEdited([field](json& a) { a[field] = -1; });
        EXPECT_NE(negative.find(std::string("\"") + field + "\""), std::string::npos) << negative;
        EXPECT_NE(negative.find("out of range"), std::string::npos) << negative;
    }
}

// The parser would keep the last of two values under one name, and the
// first, the one an editor may be looking at, would go unused without a word.
TEST(GameConfigurationLoader, AFieldGivenTwiceIsNamed)
{
    // Edited as text because a JSON object keeps one value per name and could not hold the repeat.
    // dump() writes no spaces, which is why the search strings below match exactly.
    const std::string shipped = json::parse(ReadShippedAsset()).dump();
    const struct {
        const char* after;
        const char* inserted;
        const char* field;
    } cases[] = {
        {"{", "\"gravity\":-3,", "gravity"},
        {"\"defaultDart\":{", "\"id\":9,", "dartConfiguration.defaultDart.id"},
    };
    for (const auto& c : cases) {
        std::string text = shipped;
        const size_t at = text.find(c.after);
        ASSERT_NE(at, std::string::npos) << c.after;
        // Inserted right behind the opening brace, with a trailing comma so that the original
        // members follow on. The first brace in the text is the root's own.
        text.insert(at + std::strlen(c.after), c.inserted);
        try {
            ParseGameConfiguration(text, "twice.json");
            // Records the failure without leaving the test, so the remaining case still runs.
            ADD_FAILURE() << c.field << " given twice was read";
        } catch (const GameConfigurationError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string("\"") + c.field + "\" is given twice"), std::string::npos) << message;
        }
    }
}

TEST(GameConfigurationLoader, UnreadableOrMalformedFilesAreReported)
{
    try {
        LoadGameConfiguration("/nonexistent/config.json");
        FAIL() << "expected an error";
    } catch (const GameConfigurationError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/config.json"), std::string::npos);
    }
    // The first text breaks off in the middle of a value. The second is valid JSON, but its root
    // is a list where an object of fields is needed. Both must arrive as the loader's own error
    // type.
    EXPECT_THROW(ParseGameConfiguration("{ \"gravity\": ", "cut.json"), GameConfigurationError);
    EXPECT_THROW(ParseGameConfiguration("[1, 2]", "list.json"), GameConfigurationError);
}

TEST(OpponentTuning, RoundChancesAddTheCurveAndClampToPercent)
{
    // The base values may lie outside 0 to 100; the clamp is applied to the result for the round,
    // so 120 reads as 100 and -5 as 0.
    ArtificialIntelligence tuning(120.0f, -5.0f);
    EXPECT_FLOAT_EQ(tuning.GetRoundDetectChance(1), 100.0f);
    EXPECT_FLOAT_EQ(tuning.GetRoundAccuracy(5), 0.0f);

    tuning.SetDetectTargetChance(40.0f);
    // The curve adds 2 points per round up to round 8. Round 4 gives 40 + 8 = 48, and round 20
    // keeps the last key's 16, giving 56.
    tuning.interlligenceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 8.0f, 16.0f);
    EXPECT_FLOAT_EQ(tuning.GetRoundDetectChance(4), 48.0f);
    EXPECT_FLOAT_EQ(tuning.GetRoundDetectChance(20), 56.0f);  // held beyond the last key

    engine::Runtime runtime;
    // A fixed seed makes the draws repeat from run to run. A chance of 0 must lose even on the
    // lowest draw and a chance of 100 must win even on the highest, which a wrong comparison at
    // either end would break only now and then.
    engine::Random::InitState(7);
    ArtificialIntelligence never(-5.0f, 100.0f);
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_FALSE(never.DetectTargetZone(1));
        EXPECT_TRUE(never.ShootTarget(1));
    }
}

TEST(OpponentTuning, TierSelectionTakesTheHighestThresholdReached)
{
    auto tier = [](float threshold, EScoreZone number) {
        return AIAvailableDetectZone{threshold, {TargetZone{number, ETimesZone::Single}}};
    };
    AIDetectTargetZone tuning;
    // Listed out of order on purpose, since the selection has to sort before it can pick the
    // highest threshold reached.
    tuning.availiableZoneList = {tier(60.0f, EScoreZone::Score_03), tier(0.0f, EScoreZone::Score_01),
                                 tier(30.0f, EScoreZone::Score_02)};
    // A threshold counts as reached when it is equalled: 30.0 takes the 30 tier, while 29.9 falls
    // back to the tier at 0.
    EXPECT_EQ(tuning.SelectDetectZoneTier(30.0f)->detectInterlligence, 30.0f);
    EXPECT_EQ(tuning.SelectDetectZoneTier(29.9f)->detectInterlligence, 0.0f);
    EXPECT_EQ(tuning.SelectDetectZoneTier(100.0f)->detectInterlligence, 60.0f);
    // Selecting reorders the caller's own list, so code that refers to tiers by position must not
    // expect the order they were added in.
    EXPECT_EQ(tuning.availiableZoneList.front().detectInterlligence, 0.0f);  // sorted in place

    AIDetectTargetZone high;
    high.availiableZoneList = {tier(10.0f, EScoreZone::Score_01), tier(40.0f, EScoreZone::Score_02)};
    // Below the lowest threshold, or with no tiers at all, there is nothing to choose and the
    // result is null. Callers have to allow for that unless their list holds a tier that starts at
    // 0.
    EXPECT_EQ(high.SelectDetectZoneTier(5.0f), nullptr);
    EXPECT_EQ(AIDetectTargetZone().SelectDetectZoneTier(50.0f), nullptr);
}

}  // namespace

namespace {

// The shipped asset with one field's value written as raw text, for faults
// no JSON value can hold (the field is marked first, then its mark replaced).
std::string LoadWithRawValue(const std::function<void(json&, const json&)>& mark, const std::string& raw)
{
    json asset = json::parse(ReadShippedAsset());
    // A string that takes the place of the value, because a JSON object can hold neither a number
    // too large for a double nor other raw text.
    const json marker = "@raw@";
    mark(asset, marker);
    std::string text = asset.dump();
    const size_t at = text.find("\"@raw@\"");
    // A function that returns a value cannot use ASSERT, so the missing mark is reported here and
    // the replacement is skipped by the check below.
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        text.replace(at, 7, raw);
    try {
        ParseGameConfiguration(text, "rewritten.json");
    } catch (const GameConfigurationError& error) {
        return error.what();
    }
    return {};
}

TEST(GameConfigurationLoader, NumbersNoFieldCanHoldAreNamedNotFatal)
{
    struct Case {
        std::function<void(json&, const json&)> mark;
        const char* raw;
        const char* field;
    };
    // The numbers are too large in two ways. Exponents such as 1e400 and 2e308 exceed the largest
    // double, about 1.8e308. 18446744073709551615 is 2^64 - 1, which a JSON reader can hold as an
    // unsigned integer but which would turn into -1 if it were simply cast to a signed one.
    const Case cases[] = {
        {[](json& a, const json& m) { a["gravity"] = m; }, "-1e400", "gravity"},
        {[](json& a, const json& m) { a["swipeSpeedYMax"] = m; }, "1e99999", "swipeSpeedYMax"},
        {[](json& a, const json& m) { a["initOwnGold"] = m; }, "18446744073709551615", "initOwnGold"},
        {[](json& a, const json& m) { a["practiceRoundScreen"] = m; }, "18446744073709551615", "practiceRoundScreen"},
        {[](json& a, const json& m) { a["camRotateEaseType"] = m; }, "18446744073709551615", "camRotateEaseType"},
        {[](json& a, const json& m) { a["dartConfiguration"]["allDartList"][0]["id"] = m; }, "18446744073709551615",
         "dartConfiguration.allDartList[0].id"},
        {[](json& a, const json& m) { a["Battle301Easy"]["detectTargetChance"] = m; }, "2e308",
         "Battle301Easy.detectTargetChance"},
        {[](json& a, const json& m) { a["heightCurve"][1]["inTangent"] = m; }, "-1e999", "heightCurve[1].inTangent"},
    };
    for (const Case& c : cases) {
        const std::string message = LoadWithRawValue(c.mark, c.raw);
        EXPECT_NE(message.find("rewritten.json"), std::string::npos) << c.raw << ": " << message;
        // The message must still give the field's path, even when the number could not be read at
        // all.
        EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << c.raw << ": " << message;
    }
}

TEST(GameConfigurationLoader, ValuesThatStallABattleAreOutOfRange)
{
    struct Case {
        const char* field;
        std::function<void(json&)> edit;
    };
    // These values have the expected type and fit a double, so only a range check can refuse them.
    // Some are merely large for the game, such as a curve value of 80 or a threshold of 101; 3e38
    // is close to the largest float, and 2147483648 is one more than a 32-bit int can hold. A
    // chance of -5 is refused here although ArtificialIntelligence would clamp it. Taking away the
    // first tier of Battle501Hard is refused even though tiers remain.
    const Case cases[] = {
        {"heightCurve[0].outTangent", [](json& a) { a["heightCurve"][0]["outTangent"] = 1e9; }},
        {"heightOffsetCurve[1].value", [](json& a) { a["heightOffsetCurve"][1]["value"] = 3e38; }},
        {"horizonOffsetCurve[1].inTangent", [](json& a) { a["horizonOffsetCurve"][1]["inTangent"] = -2e10; }},
        {"heightCurve[0].time", [](json& a) { a["heightCurve"][0]["time"] = -1e30; }},
        {"heightCurve", [](json& a) { a["heightCurve"][1]["value"] = 80; }},
        {"camRotateDuration", [](json& a) { a["camRotateDuration"] = 2147483648.0; }},
        {"gravity", [](json& a) { a["gravity"] = -1e30; }},
        {"dartReadyScale", [](json& a) { a["dartReadyScale"] = 1e20; }},
        {"missAngleRange[1]", [](json& a) { a["missAngleRange"][1] = 1e6; }},
        {"swipeSpeedXMax", [](json& a) { a["swipeSpeedXMax"] = 1e30; }},
        {"dartMoveRotDampTime", [](json& a) { a["dartMoveRotDampTime"] = 1e-30; }},
        {"hardWinGold", [](json& a) { a["hardWinGold"] = 2147483647; }},
        {"showCommentPlayRound", [](json& a) { a["showCommentPlayRound"] = -1; }},
        {"Battle501Hard.availiableZoneList",
         [](json& a) { a["Battle501Hard"]["availiableZoneList"].erase(0); }},
        {"Battle301Easy.availiableZoneList[1].detectInterlligence",
         [](json& a) { a["Battle301Easy"]["availiableZoneList"][1]["detectInterlligence"] = 101; }},
        {"BattleCricketNormal.detectTargetChance", [](json& a) { a["BattleCricketNormal"]["detectTargetChance"] = -5; }},
        {"BattleAroundClockEasy.shootAccuracy", [](json& a) { a["BattleAroundClockEasy"]["shootAccuracy"] = 1e9; }},
        {"BattleAroundClockHard.interlligenceCurve[1].time",
         [](json& a) { a["BattleAroundClockHard"]["interlligenceCurve"][1]["time"] = 1e30; }},
        {"BattleCountupHard.accuracyCurve[0].value",
         [](json& a) { a["BattleCountupHard"]["accuracyCurve"][0]["value"] = 3e38; }},
    };
    for (const Case& c : cases) {
        const std::string message = LoadEdited(c.edit);
        EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << c.field << ": " << message;
        EXPECT_NE(message.find("out of range"), std::string::npos) << c.field << ": " << message;
    }
}

TEST(GameConfigurationLoader, OrdinaryTuningsAndNeverLoad)
{
    // The counterpart to the refusals above: limits must not be drawn so tight that ordinary
    // values fail. Chances of 0 and 100 and a tier threshold of 100 are allowed, a curve may lower
    // a chance by 20, and a gravity of -30 still loads where -1e30 does not.
    const std::function<void(json&)> edits[] = {
        // 0 means never for the two pacing counts.
        [](json& a) { a["practiceRoundScreen"] = 0; },
        [](json& a) { a["showCommentPlayRound"] = 0; },
        [](json& a) {
            // A reference, so that the edits reach the asset itself. With a copy the asset would
            // load unchanged and the test would prove nothing.
            json& tuning = a["Battle501Normal"];
            tuning["detectTargetChance"] = 100;
            tuning["shootAccuracy"] = 0;
            tuning["interlligenceCurve"][1]["value"] = -20;
            tuning["accuracyCurve"][0]["outTangent"] = 6;
            tuning["availiableZoneList"][2]["detectInterlligence"] = 100;
        },
        [](json& a) {
            a["BattleAroundClockEasy"]["detectTargetChance"] = 0;
            a["BattleAroundClockEasy"]["shootAccuracy"] = 100;
        },
        [](json& a) {
            a["camRotateDuration"] = 0;
            a["gravity"] = -30;
            a["initOwnGold"] = 0;
            a["fullScreenCountToVideo"] = 0;
        },
    };
    for (const auto& edit : edits)
        EXPECT_EQ(LoadEdited(edit), "");
}

TEST(GameConfigurationLoader, EndlessFileIsRefusedNotReadForever)
{
    try {
        // /dev/zero delivers bytes without end, so reading up to the end of the file would never
        // finish. The loader has to stop at a size limit of its own and say so in the message.
        LoadGameConfiguration("/dev/zero");
        // Reached only if the load returns normally. FAIL leaves the test function at once, which
        // costs nothing here because no check follows the catch block.
        FAIL() << "expected an error";
    } catch (const GameConfigurationError& error) {
        EXPECT_NE(std::string(error.what()).find("/dev/zero"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("larger than"), std::string::npos) << error.what();
    }
}

}  // namespace
