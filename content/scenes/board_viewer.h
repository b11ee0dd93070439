#pragma once
// The board viewer, the developer's scene for trying single throws: the
// board in its room, the play camera and a HUD line. A click or tap on the
// board throws a computer dart at that point through the real flight; the
// board scores it and the HUD shows the zone and the points.

#include <string>
#include <vector>

#include "darts/core/shoot_result.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::Battle {
class Dart;
class DartTarget;
}  // namespace Ovrant::Darts::GameLogic::Battle

namespace Ovrant::Darts::Content {

inline constexpr const char* kBoardViewerScenePath = "_Scenes/BoardViewer";

// Registers the scene under kBoardViewerScenePath (and the dart templates it uses).
void RegisterBoardViewerScene();

class BoardViewerControl : public engine::Behaviour {
 public:
  BoardViewerControl() = default;
  BoardViewerControl(const BoardViewerControl&) = default;
  ENGINE_CLONEABLE(BoardViewerControl)

  engine::Ref<GameLogic::Battle::DartTarget> board;
  engine::Ref<engine::Camera> playCamera;
  std::vector<engine::Ref<GameLogic::Battle::Dart>> darts;
  engine::Ref<engine::GameObject> hudText;

  // Throws the next free dart at the board point under a screen pixel. The
  // darts are collected first when all of them are on the board. False while
  // a dart is still flying.
  bool ThrowAtScreenPoint(const engine::Vec2& screen);
  // Takes the darts off the board and clears their shadows.
  void CollectDarts();

  // "Triple 20  60", "Bull  50", "Miss  0".
  static std::string DescribeLanding(const GameLogic::Core::ShootResult& result);

  const GameLogic::Core::ShootResult* lastResult() const { return hasResult_ ? &lastResult_ : nullptr; }
  int landings() const { return landings_; }

  void Start() override;
  // Clicks and taps throw; C or Space collects.
  void Update() override;
  void OnDestroy() override;

 private:
  void OnDartShootTarget(GameLogic::Core::ShootResult result);
  GameLogic::Battle::Dart* NextDart();

  GameLogic::Core::ShootResult lastResult_;
  bool hasResult_ = false;
  bool subscribed_ = false;
  int landings_ = 0;
};

}  // namespace Ovrant::Darts::Content
