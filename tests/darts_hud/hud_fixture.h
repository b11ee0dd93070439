#pragma once
// A headless runtime stepped in frames of 0.05 s, with the battle HUD built
// by the same builders the battle scene uses.

#include <gtest/gtest.h>

#include "darts/ui/battle_hud_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

class HudTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    void TearDown() override { engine::TweenManager::Default().KillAll(); }

    // Steps whole frames covering `seconds` (rounded to the nearest frame).
    void Advance(float seconds) { runtime.Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    void Frames(int n) { runtime.Frames(n, kFrame); }

    engine::Transform* Canvas()
    {
        if (!canvas)
            canvas = Ovrant::Darts::GameLogic::UI::BuildBattleHudCanvas();
        return canvas->transform();
    }

    engine::Runtime runtime;
    engine::Canvas* canvas = nullptr;
};
