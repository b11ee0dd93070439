// The texts and numbers the bridge hands to the host: native-ad rectangles,
// iOS request texts, level names and the iOS callback form.

#include <gtest/gtest.h>

#include <limits>

#include "platform/native_ad_rect.h"
#include "platform/nimbrel.h"
#include "platform/page_param.h"
#include "platform/sdk_manager.h"

namespace {

using namespace Ovrant::Common;

// One case of the design rule. Width and x scale by screenWidth / 1080, height and y by
// screenHeight / 1920, and each result is floored on its own. In the third row 1000 * 750 / 1080 =
// 694.4 becomes 694, and -40.5 * 750 / 1080 = -28.1 becomes -29.
struct DesignRectCase {
  float imageWidth, imageHeight, anchoredX, anchoredY;
  int screenWidth, screenHeight;
  NativeAdRect expected;
};

TEST(NativeRectRule, ScalesTheDesignRectToTheScreenAndFloors) {
  const DesignRectCase cases[] = {
      // The design screen itself passes the rectangle through.
      {900, 600, 90, -300, 1080, 1920, {900, 600, 90, -300}},
      // -462.5 floors to -463, not toward zero.
      {900, 600, 90, -300, 1440, 2960, {1200, 925, 120, -463}},
      {1000, 560, -40.5f, 0, 750, 1334, {694, 389, -29, 0}},
      {960, 640, 0, 333.3f, 720, 1280, {640, 426, 0, 222}},
  };
  for (const DesignRectCase& c : cases) {
    EXPECT_EQ(NativeRectFromDesign(c.imageWidth, c.imageHeight, c.anchoredX, c.anchoredY,
                                   c.screenWidth, c.screenHeight),
              c.expected)
        << "screen " << c.screenWidth << "x" << c.screenHeight << ", image " << c.imageWidth
        << "x" << c.imageHeight;
  }
}

// These presets hold fractions of the screen, not sizes on a design screen. The win numbers for
// 1080 x 1920 appear again in the ShowWinNative row of the bridge tests, so a changed preset
// changes both expectations.
TEST(NativeRectRule, FixedRectanglesTruncateTheScreenFractions) {
  EXPECT_EQ(NativeRectFromFactors(kLoadingNativeFactors, 720, 1280),
            (NativeAdRect{622, 384, 48, 234}));
  EXPECT_EQ(NativeRectFromFactors(kPopNativeFactors, 720, 1280), (NativeAdRect{666, 451, 27, 507}));
  EXPECT_EQ(NativeRectFromFactors(kWinNativeFactors, 1080, 1920),
            (NativeAdRect{899, 609, 91, 685}));
}

// Found by fuzzing: sizes no int holds were cast as they stood.
TEST(NativeRectRule, SizesBeyondAnIntSaturateInsteadOfWrapping) {
  const float huge = 7.67844e26f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const int top = std::numeric_limits<int>::max();
  const int bottom = std::numeric_limits<int>::min();
  // C++ leaves the conversion of a float outside int's range undefined, so the limits must be
  // applied before the cast. NaN compares false with both limits and needs its own answer, which
  // is 0.
  EXPECT_EQ(NativeRectFromDesign(huge, -huge, nan, std::numeric_limits<float>::infinity(), 1080, 1920),
            (NativeAdRect{top, bottom, 0, top}));
  EXPECT_EQ(NativeRectFromFactors({huge, -huge, nan, 1e10f}, 720, 1280), (NativeAdRect{top, bottom, 0, top}));
}

TEST(IosRequestText, RectangleKeepsItsExactSeparators) {
  // The numbers travel as quoted strings, x and y come before the sizes, and no space follows the
  // middle comma.
  EXPECT_EQ(IosNativeRectText({300, 200, 10, -20}),
            "{\"x\":\"10\", \"y\":\"-20\",\"width\":\"300\", \"height\":\"200\"}");
}

TEST(IosRequestText, PageTextNamesEveryPageAndRejectsOthers) {
  const char* const names[] = {"home", "main", "pause", "exit", "gift", "switchin", "success", "fail"};
  // The position in the array is the page's number, so reordering the enum breaks this loop.
  for (int page = 0; page < 8; ++page) {
    EXPECT_EQ(IosPageText(page), std::string("{\"page\":\"") + names[page] + "\"}");
  }
  EXPECT_EQ(IosPageText(static_cast<int>(EPageParam::success)), "{\"page\":\"success\"}");
  // Numbers just outside 0 to 7 yield an empty optional instead of a text.
  EXPECT_FALSE(IosPageText(-1));
  EXPECT_FALSE(IosPageText(8));
}

TEST(LevelName, PadsToAtLeastThreeDigits) {
  EXPECT_EQ(SDKManager::LevelName(7), "Level_007");
  EXPECT_EQ(SDKManager::LevelName(0), "Level_000");
  EXPECT_EQ(SDKManager::LevelName(42), "Level_042");
  EXPECT_EQ(SDKManager::LevelName(1234), "Level_1234");
  // The sign does not count towards the three digits; a plain "%03d" would give "-07" here.
  EXPECT_EQ(SDKManager::LevelName(-7), "Level_-007");
}

// The code is what stands before the first comma. The payload starts with that comma, and later
// commas stay part of it.
TEST(IosCallbackForm, SplitsAtTheFirstCommaAndKeepsIt) {
  std::string error;
  const auto callback = ParseIosCallback("2097153,{\"a\":true},x", error);
  ASSERT_TRUE(callback) << error;
  EXPECT_EQ(callback->code, Nimbrel::KZ_HAS_VIDEO);
  EXPECT_EQ(callback->payload, ",{\"a\":true},x");

  // Blanks around the code are tolerated.
  const auto padded = ParseIosCallback(" 3145729 ,false", error);
  ASSERT_TRUE(padded) << error;
  EXPECT_EQ(padded->code, Nimbrel::KZ_HAS_NATIVE);
}

TEST(IosCallbackForm, RejectsTextsWithoutANumericCode) {
  // In turn: no comma, nothing at all, an empty code, a word, digits broken by a letter, and a
  // number too large for a 32-bit int.
  for (const char* malformed : {"2097153 true", "", ",true", "video,true", "20971x53,true",
                                "99999999999,true"}) {
    // A fresh string for each text, so a message left by an earlier one cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(ParseIosCallback(malformed, error)) << malformed;
    EXPECT_FALSE(error.empty()) << malformed;
  }
}

}  // namespace
