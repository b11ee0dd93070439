#pragma once
// Scene pieces built from the procedural art: the dartboard object with its
// scoring component and shadow pool, the lit room around it, the dart
// templates by resource path, and world-space labels.

#include <string>

#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::Battle {
class DartTarget;
}

namespace Ovrant::Darts::Art {

// Resource paths of the dart templates.
inline constexpr const char* kPlayerDartPrefab = "Prefab/PlayerDart";
inline constexpr const char* kNpcDartPrefab = "Prefab/NpcDart";
inline constexpr const char* kPlayerDartLowPrefab = "Prefab/PlayerDart_low";
inline constexpr const char* kNpcDartLowPrefab = "Prefab/NpcDart_low";

// The board at `centre`, upright and facing the thrower (forward = world -z),
// with its face, wire, numbers and rim as children and `shadowCount` hidden
// shadow markers in its pool.
GameLogic::Battle::DartTarget* CreateDartBoard(engine::Transform* parent, const engine::Vec3& centre,
                                               int shadowCount = 9);

// The wall, cabinet, catch ring, floor, throw line and the lights, around a
// board centred at `boardCentre`. Sets the scene's ambient light.
engine::GameObject* CreateRoom(engine::Transform* parent, const engine::Vec3& boardCentre);

// Registers the four dart templates (once per process).
void RegisterDartPrefabs();

// A line of text drawn in the world, on top of everything; RebuildLabel
// changes its text.
engine::GameObject* CreateLabel(const std::string& name, engine::Transform* parent, const engine::Vec3& localPosition,
                                float fontSize, const engine::Color& color);
void SetLabelText(engine::GameObject* label, const std::string& text);

}  // namespace Ovrant::Darts::Art
