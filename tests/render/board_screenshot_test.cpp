// The board as the player sees it, rendered in a real window (Xvfb and Mesa
// when there is no screen): the colour under a point of the face must be the
// paint of the ring and segment that the board scores for that point.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "content/scenes/board_viewer.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "tests/render/screenshot_window.h"

namespace {

using Ovrant::Darts::Content::BoardViewerControl;
using Ovrant::Darts::GameLogic::Battle::BoardFrame;
using Ovrant::Darts::GameLogic::Battle::DartTarget;
using Ovrant::Darts::GameLogic::Battle::GameUtil;
using Ovrant::Darts::GameLogic::Battle::LandingDetail;
using Ovrant::Darts::GameLogic::Core::ETargetZone;
using Ovrant::Darts::GameLogic::Core::ShootResult;

enum class Paint { Red, Green, Black, Cream, White, Other };

const char* PaintName(Paint p) {
  switch (p) {
    case Paint::Red: return "red";
    case Paint::Green: return "green";
    case Paint::Black: return "black";
    case Paint::Cream: return "cream";
    case Paint::White: return "white";
    default: return "other";
  }
}

// Broad colour classes, loose enough for the lamp's falloff across the face.
Paint Classify(float r, float g, float b) {
  const float hi = std::max({r, g, b});
  if (hi < 0.12f) return Paint::Black;
  if (r > 0.25f && r > 2.2f * g && r > 2.2f * b) return Paint::Red;
  if (g > 0.15f && g > 1.5f * r && g > 1.1f * b) return Paint::Green;
  if (r > 0.6f && g > 0.6f && b > 0.55f && r - b < 0.12f) return Paint::White;
  if (r > 0.3f && g > 0.25f && r > 1.12f * b && r < 1.6f * b + 0.1f) return Paint::Cream;
  return Paint::Other;
}

// The paint the board's art puts on a scored landing (20 sits on a black segment).
Paint ExpectedPaint(const ShootResult& result, const LandingDetail& detail) {
  const bool dark = detail.segmentIndex % 2 == 0;
  switch (result.zone) {
    case ETargetZone::Bullseye: return Paint::Red;
    case ETargetZone::SingleBull: return Paint::Green;
    case ETargetZone::InnerZone:
    case ETargetZone::OutterZone: return dark ? Paint::Black : Paint::Cream;
    case ETargetZone::TrippleZone:
    case ETargetZone::DoubleZone: return dark ? Paint::Red : Paint::Green;
    default: return Paint::Black;  // the number ring, between the numbers
  }
}

class BoardScreenshotTest : public screenshot_test::FixedWindowTest<1080, 1920> {
 protected:
  void SetUp() override {
    FixedWindowTest::SetUp();
    if (IsSkipped()) return;
    Ovrant::Darts::Content::RegisterBoardViewerScene();
    ASSERT_NE(runtime_.scenes().LoadSceneNow(Ovrant::Darts::Content::kBoardViewerScenePath), nullptr);
    viewer_ = engine::GameObject::Find("BoardViewer")->GetComponent<BoardViewerControl>();
    ASSERT_NE(viewer_, nullptr);
    RenderFrames(2);
  }

  DartTarget& board() const { return *viewer_->board; }
  engine::Camera& camera() const { return *viewer_->playCamera; }

  engine::Vec2 ScreenOf(const engine::Vec3& world) const { return engine::Vec2(camera().WorldToScreenPoint(world)); }

  // Mean colour of the 3 x 3 pixels around a screen point.
  Paint PaintAt(const engine::Vec2& screen, engine::Vec3* rgbOut = nullptr) const {
    float sum[3] = {0, 0, 0};
    const int cx = static_cast<int>(screen.x), cy = static_cast<int>(screen.y);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const size_t i = (static_cast<size_t>(cy + dy) * kWidth + static_cast<size_t>(cx + dx)) * 4;
        for (int c = 0; c < 3; ++c) sum[c] += pixels_[i + c] / 255.0f / 9.0f;
      }
    }
    if (rgbOut) *rgbOut = engine::Vec3(sum[0], sum[1], sum[2]);
    return Classify(sum[0], sum[1], sum[2]);
  }

  BoardViewerControl* viewer_ = nullptr;
};

struct FacePoint {
  const char* name;
  float angle;   // degrees clockwise from the top
  float radius;  // metres from the centre
  Paint paint;
};

TEST_F(BoardScreenshotTest, KnownPointsOfTheFaceShowTheirPaint) {
  const FacePoint points[] = {
      {"inner bull", 0.0f, 0.003f, Paint::Red},
      {"outer bull", 120.0f, 0.011f, Paint::Green},
      {"inner single 20", 0.0f, 0.055f, Paint::Black},
      {"inner single 1", 18.0f, 0.055f, Paint::Cream},
      {"triple 20", 0.0f, 0.0997f, Paint::Red},
      {"triple 19", 11 * 18.0f, 0.0997f, Paint::Green},
      {"outer single 6", 5 * 18.0f, 0.13f, Paint::Cream},
      {"double 20", 0.0f, 0.1629f, Paint::Red},
      {"double 3", 180.0f, 0.1629f, Paint::Red},
      {"double 11", 15 * 18.0f, 0.1629f, Paint::Green},
      {"number ring between 20 and 1", 9.0f, 0.2f, Paint::Black},
  };
  const BoardFrame frame = board().Frame();
  for (const FacePoint& p : points) {
    engine::Vec3 rgb;
    const Paint seen = PaintAt(ScreenOf(GameUtil::PointOnBoard(frame, p.angle, p.radius)), &rgb);
    EXPECT_EQ(seen, p.paint) << p.name << ": expected " << PaintName(p.paint) << ", saw " << PaintName(seen) << " ("
                             << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
  }
}

TEST_F(BoardScreenshotTest, NumbersAreReadableOnTheRing) {
  // Somewhere across the 20 at the top, the white paint of the digits shows.
  const BoardFrame frame = board().Frame();
  const float ringMiddle = (board().DoubleZoneOutterRadius() + board().TargetRadius()) * 0.5f;
  int white = 0;
  for (float angle = -4.0f; angle <= 4.0f; angle += 0.25f) {
    for (float dr = -0.008f; dr <= 0.008f; dr += 0.001f) {
      white += PaintAt(ScreenOf(GameUtil::PointOnBoard(frame, angle, ringMiddle + dr))) == Paint::White;
    }
  }
  EXPECT_GT(white, 10);
}

// Random points on the face, kept clear of the wires: the colour the player
// sees must be the paint of the zone the board scores there.
TEST_F(BoardScreenshotTest, WhatIsSeenIsWhatIsScored) {
  const BoardFrame frame = board().Frame();
  const float borders[] = {board().InnerCircleRadius(),    board().OutterCircleRadius(),
                           board().TrippleZoneInnerRadius(), board().TrippleZoneOutterRaidus(),
                           board().DoubleZoneInnerRadius(),  board().DoubleZoneOutterRadius()};
  constexpr float kClearance = 0.0025f;  // wire and anti-aliasing, in metres
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> angleDist(0.0f, 360.0f), radiusDist(0.0f, 0.1669f);
  int checked = 0;
  while (checked < 400) {
    const float angle = angleDist(rng), radius = radiusDist(rng);
    bool nearBorder = false;
    for (float b : borders) nearBorder |= std::abs(radius - b) < kClearance;
    const float fromSegmentBorder = std::abs(std::remainder(angle - 9.0f, 18.0f)) * engine::math::kDeg2Rad * radius;
    if (radius > board().OutterCircleRadius() && fromSegmentBorder < kClearance) nearBorder = true;
    if (nearBorder) continue;
    const engine::Vec3 world = GameUtil::PointOnBoard(frame, angle, radius);
    LandingDetail detail;
    const ShootResult result = GameUtil::ClassifyLanding(frame, world, &detail);
    engine::Vec3 rgb;
    const Paint seen = PaintAt(ScreenOf(world), &rgb);
    ASSERT_EQ(seen, ExpectedPaint(result, detail))
        << result.ToString() << " at angle " << angle << " radius " << radius << " looks " << PaintName(seen) << " ("
        << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
    ++checked;
  }
}

TEST_F(BoardScreenshotTest, ClickOnTripleTwentyThrowsADartThatScoresIt) {
  const engine::Vec2 screen = ScreenOf(GameUtil::PointOnBoard(board().Frame(), 0.0f, 0.0997f));
  ASSERT_TRUE(viewer_->ThrowAtScreenPoint(screen));
  for (int frame = 0; frame < 60 && viewer_->landings() == 0; ++frame) RenderFrames(1);
  ASSERT_NE(viewer_->lastResult(), nullptr);
  EXPECT_EQ(viewer_->lastResult()->zone, ETargetZone::TrippleZone);
  EXPECT_EQ(viewer_->lastResult()->score, 20);
  EXPECT_EQ(BoardViewerControl::DescribeLanding(*viewer_->lastResult()), "Triple 20  60");
  // The landed dart leans nose down, so its flights stand out above the
  // landing point, over the black single 20.
  RenderFrames(1);
  int covered = 0;
  for (float up = 40.0f; up <= 90.0f; up += 5.0f) {
    for (float side = -20.0f; side <= 20.0f; side += 5.0f) {
      covered += PaintAt(screen + engine::Vec2(side, up)) != Paint::Black;
    }
  }
  EXPECT_GT(covered, 10);
}

}  // namespace

namespace {

// The darts program itself: --screenshot writes a PNG of the asked size.
TEST(DartsScreenshotCommand, WritesAPngOfTheWindowSize) {
  const char* binaryDir = std::getenv("DARTS_BINARY_DIR");
  if (!binaryDir) GTEST_SKIP() << "run through ctest, which says where the build is";
  const std::string program = std::string(binaryDir) + "/app/darts";
  const std::string output = ::testing::TempDir() + "darts_screenshot_test.png";
  std::remove(output.c_str());
  {
    // Only a missing display is a reason to skip; once this process can open
    // the window, the program must manage too, and any failure is a failure.
    engine::sdl::SdlPlatform probe;
    if (const std::string why = screenshot_test::OpenFixedWindow(probe, 270, 480); !why.empty()) GTEST_SKIP() << why;
  }
  const std::string command = "\"" + program + "\" --screenshot \"" + output + "\" --frames 3 --window 270x480 --msaa 0" +
                              " --data-dir \"" + ::testing::TempDir() + "darts_screenshot_profile\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::FILE* file = std::fopen(output.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
  std::fclose(file);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
  const auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(be32(16), 270);
  EXPECT_EQ(be32(20), 480);
}

TEST(DartsScreenshotCommand, RejectsABadCommandLine) {
  const char* binaryDir = std::getenv("DARTS_BINARY_DIR");
  if (!binaryDir) GTEST_SKIP() << "run through ctest, which says where the build is";
  const std::string command = "\"" + std::string(binaryDir) + "/app/darts\" --frames nine 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
