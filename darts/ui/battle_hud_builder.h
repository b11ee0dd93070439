#pragma once
// Builders of the battle HUD: each creates the objects and components that
// its HUD piece expects, with their scene values set, under the given parent.
// The battle scene calls them while it is built and hands the returned
// components to its setup (GenerateBattleControl).
//
// Every builder works in a scene being built and in a live one: the pieces
// are wired while their root is inactive, so a component's creation hook
// always sees its references.

#include "darts/battle/game_util.h"

namespace engine {
class Button;
class Canvas;
class Transform;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::UI {

class CommonBattleUI;
class CricketBattleUI;
class HighlightControl;

// A screen-overlay canvas for the HUD (portrait 1080 x 1920 reference).
engine::Canvas* BuildBattleHudCanvas(engine::Transform* parent = nullptr);

// The two score panels, the pause button, the round counter and the round
// banner, as an object "CommonBattleUI" under `canvas` that covers it.
CommonBattleUI* BuildCommonBattleUI(engine::Transform* canvas);

// The Cricket panel with its fourteen rows ("Player_14" to "Player_20",
// "Npc_14" to "Npc_20") and its own pause button, as "CricketBattleUI".
CricketBattleUI* BuildCricketBattleUI(engine::Transform* canvas);

// The zone overlay "HighlightControl" as a child of the board's object, with
// the six hidden templates cut from `radii`.
HighlightControl* BuildHighlightControl(engine::Transform* board, const Battle::BoardRadii& radii);

// The button on a HUD's pause button (for binding its click), or null.
engine::Button* PauseButtonOf(const CommonBattleUI& hud);
engine::Button* PauseButtonOf(const CricketBattleUI& hud);

}  // namespace Ovrant::Darts::GameLogic::UI
