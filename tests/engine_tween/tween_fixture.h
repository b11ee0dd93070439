#pragma once
// A runtime stepped in frames of exactly a quarter second, so that tween
// times add up without rounding; the default tween manager runs in it.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"

class TweenFrames : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;

  void TearDown() override { engine::TweenManager::Default().KillAll(); }

  void Frames(int n) { runtime.Frames(n, kFrame); }

  engine::Runtime runtime;
};
