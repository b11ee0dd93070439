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
    EXPECT_FLOAT_EQ(config.GetHorizonOffset(-100.0f), config.GetHorizonOffset(100.0f));
    EXPECT_FLOAT_EQ(config.GetHorizonOffset(5000.0f), 0.3f);
    EXPECT_FLOAT_EQ(config.GetHorizonOffset(0.0f), 0.0f);
}

std::string ReadShippedAsset()
{
    std::ifstream file(DefaultGameConfigurationPath());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(GameConfigurationLoader, ShippedAssetHoldsTheBuiltInDefaults)
{
    const GameConfiguration loaded = LoadGameConfiguration();
    const GameConfiguration defaults;
    for (float ratio : {0.0f, 0.3f, 0.5f, 1.0f}) {
        EXPECT_FLOAT_EQ(loaded.EvaluateHeight(ratio), defaults.EvaluateHeight(ratio));
        EXPECT_FLOAT_EQ(loaded.EvaluateHeightOffset(ratio), defaults.EvaluateHeightOffset(ratio));
        EXPECT_FLOAT_EQ(loaded.horizonOffsetCurve.Evaluate(ratio), defaults.horizonOffsetCurve.Evaluate(ratio));
    }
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
    EXPECT_FALSE(loaded.Battle301Easy.availiableZoneList.empty());
    EXPECT_FALSE(loaded.BattleCricketHard.availiableZoneList.front().detectZoneList.empty());
}

// Loads the shipped asset after one edit and returns the error message, or
// an empty text when it loaded.
std::string LoadEdited(const std::function<void(json&)>& edit)
{
    json asset = json::parse(ReadShippedAsset());
    edit(asset);
    try {
        ParseGameConfiguration(asset.dump(), "edited.json");
    } catch (const GameConfigurationError& error) {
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
        EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST(GameConfigurationLoader, ZeroTurnsThePracticeAdAndTheRatingPromptOff)
{
    for (const char* field : {"practiceRoundScreen", "showCommentPlayRound"}) {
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

TEST(GameConfigurationLoader, UnreadableOrMalformedFilesAreReported)
{
    try {
        LoadGameConfiguration("/nonexistent/config.json");
        FAIL() << "expected an error";
    } catch (const GameConfigurationError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/config.json"), std::string::npos);
    }
    EXPECT_THROW(ParseGameConfiguration("{ \"gravity\": ", "cut.json"), GameConfigurationError);
    EXPECT_THROW(ParseGameConfiguration("[1, 2]", "list.json"), GameConfigurationError);
}

TEST(OpponentTuning, RoundChancesAddTheCurveAndClampToPercent)
{
    ArtificialIntelligence tuning(120.0f, -5.0f);
    EXPECT_FLOAT_EQ(tuning.GetRoundDetectChance(1), 100.0f);
    EXPECT_FLOAT_EQ(tuning.GetRoundAccuracy(5), 0.0f);

    tuning.SetDetectTargetChance(40.0f);
    tuning.interlligenceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 8.0f, 16.0f);
    EXPECT_FLOAT_EQ(tuning.GetRoundDetectChance(4), 48.0f);
    EXPECT_FLOAT_EQ(tuning.GetRoundDetectChance(20), 56.0f);  // held beyond the last key

    engine::Runtime runtime;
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
    tuning.availiableZoneList = {tier(60.0f, EScoreZone::Score_03), tier(0.0f, EScoreZone::Score_01),
                                 tier(30.0f, EScoreZone::Score_02)};
    EXPECT_EQ(tuning.SelectDetectZoneTier(30.0f)->detectInterlligence, 30.0f);
    EXPECT_EQ(tuning.SelectDetectZoneTier(29.9f)->detectInterlligence, 0.0f);
    EXPECT_EQ(tuning.SelectDetectZoneTier(100.0f)->detectInterlligence, 60.0f);
    EXPECT_EQ(tuning.availiableZoneList.front().detectInterlligence, 0.0f);  // sorted in place

    AIDetectTargetZone high;
    high.availiableZoneList = {tier(10.0f, EScoreZone::Score_01), tier(40.0f, EScoreZone::Score_02)};
    EXPECT_EQ(high.SelectDetectZoneTier(5.0f), nullptr);
    EXPECT_EQ(AIDetectTargetZone().SelectDetectZoneTier(50.0f), nullptr);
}

}  // namespace
