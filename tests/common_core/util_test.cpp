/*
 * Covers stand-alone helpers: digit grouping, distance along an axis, the search for a child by
 * name, and the switches that decide which log lines are written. The log switches are static and
 * outlast a test, so both log tests end with information lines turned on again.
 */
#include <gtest/gtest.h>

#include "common/game_log.h"
#include "common/util.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

using Ovrant::Common::GameLog;
using Ovrant::Common::Utility::Util;

TEST(UtilFormatGold, GroupsDigitsInThreesFromTheRight)
{
    // The cases sit on both sides of the first comma, 999 and 1000, and end at the largest 32-bit
    // int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},         {12, "12"},           {999, "999"},          {1000, "1,000"},
        {100000, "100,000"}, {1234567, "1,234,567"}, {2147483647, "2,147,483,647"},
    };
    for (const auto& [gold, text] : cases)
        EXPECT_EQ(Util::FormatGold(gold), text) << gold;
}

TEST(UtilDirectionDistance, MeasuresAlongTheNormalisedAxis)
{
    const glm::vec3 a(1.0f, 2.0f, 3.0f);
    const glm::vec3 b(4.0f, 0.0f, -1.0f);
    // The value is (a - b) along the axis brought to length 1. Here z gives 3 - (-1) = 4; without
    // the normalising it would be 20.
    EXPECT_FLOAT_EQ(Util::GetDirectionDistanceValue(a, b, glm::vec3(0.0f, 0.0f, 5.0f)), 4.0f);
    EXPECT_FLOAT_EQ(Util::GetDirectionDistanceValue(a, b, glm::vec3(-2.0f, 0.0f, 0.0f)), 3.0f);
    // The sign follows the axis: a.x - b.x = -3, which the reversed axis above turns into 3.
    EXPECT_FLOAT_EQ(Util::GetDirectionDistanceValue(a, b, glm::vec3(2.0f, 0.0f, 0.0f)), -3.0f);
    EXPECT_FLOAT_EQ(Util::GetDirectionDistance(a, b, glm::vec3(2.0f, 0.0f, 0.0f)), 3.0f);
    // An axis of length zero has no direction; the answer is 0 instead of the NaN that a division
    // by its length would give.
    EXPECT_FLOAT_EQ(Util::GetDirectionDistance(a, b, glm::vec3(0.0f)), 0.0f);
}

TEST(UtilFindChild, SearchesDepthFirstInPreOrder)
{
    engine::Runtime runtime;
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* first = engine::GameObject::Create("first", root->transform());
    engine::GameObject* grandchild = engine::GameObject::Create("target", first->transform());
    engine::GameObject* second = engine::GameObject::Create("second", root->transform());
    // A second "target" under the later sibling. The search finishes the branch of first before it
    // enters second, so the grandchild wins.
    engine::GameObject::Create("target", second->transform());

    EXPECT_EQ(Util::FindChild(root->transform(), "target"), grandchild->transform());
    // The search includes the object it starts from.
    EXPECT_EQ(Util::FindChild(root, "root"), root);
    EXPECT_EQ(Util::FindChild(root, "second"), second);
    EXPECT_EQ(Util::FindChild(root, "absent"), nullptr);
}

TEST(GameLogLevels, InformationOnlyInDevelopmentBuildsWhileSwitchedOn)
{
    engine::LogCapture capture;
    GameLog::SetDevelopmentBuild(false);
    GameLog::Log("release info");
    GameLog::LogWarning("release warning");
    GameLog::LogError("release error");
    GameLog::SetDevelopmentBuild(true);
    GameLog::Log("development info");
    // Information needs both the development build and this switch; the build is still a
    // development one here.
    GameLog::logMessage = false;
    GameLog::Log("switched off");
    GameLog::logMessage = true;

    // Five lines were sent. The release information and the switched-off line are missing, while
    // warnings and errors pass in a release build.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, "release warning");
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(capture.lines()[1].text, "release error");
    EXPECT_EQ(capture.lines()[1].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.lines()[2].text, "development info");
    EXPECT_EQ(capture.lines()[2].level, engine::LogLevel::Info);
}

// A normal run of the game quietens the engine's own notes too.
TEST(GameLogLevels, ANormalRunWritesWarningsAndErrorsOnly)
{
    engine::LogCapture capture;
    // One call silences information from the game and from the engine alike, and leaves warnings
    // alone.
    GameLog::ChooseDiagnostics(false);
    GameLog::Log("game info");
    engine::Log::Info("engine info");
    engine::Log::Warning("engine warning");
    // Restores the noisier setting for later tests, and the next line proves that the engine
    // follows it back.
    GameLog::ChooseDiagnostics(true);
    engine::Log::Info("development engine info");

    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "engine warning");
    EXPECT_EQ(capture.lines()[1].text, "development engine info");
}

}  // namespace
