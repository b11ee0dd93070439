/*
 * Builds a small throwing range in code and runs it through BoardViewerControl. The builder makes
 * the room, board, camera, two text lines and a pool of inactive darts, then hands the references
 * to the control. Input picks a dart and a point on the board, and the dart flies on its own. The
 * landing comes back later through the ON_DART_SHOOT_TARGET signal, not as a return value. A
 * dart's state is read from two flags: inactive means free, shoot set means flying, and active
 * without shoot means it rests on the board.
 */
#include "content/scenes/board_viewer.h"

#include "common/signal/signal_mgr.h"
#include "content/art/art_objects.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace Ovrant::Darts::Content {
namespace {

using Common::Signal::funsig;
using Common::Signal::GAME_EVT;
using Common::Signal::SignalMgr;
using GameLogic::Battle::Dart;
using GameLogic::Battle::DartTarget;
using GameLogic::Core::ETargetZone;
using GameLogic::Core::ShootResult;

constexpr int kDartsPerTurn = 3;
// The play camera stands this far in front of the face; the board sits a
// little above the middle of the screen, where a thrower's eye expects it.
constexpr float kCameraDistance = 2.0f;
// Lowering the camera by 0.075 lifts the board's centre on screen by about 16 percent of the half
// height (0.075 / 0.475).
constexpr float kCameraDrop = 0.075f;
// Half of the visible height in world units; the HUD offsets below are fractions of it, so they
// follow when it changes.
constexpr float kOrthographicSize = 0.475f;
constexpr const char* kHint = "Click the board to throw  -  C collects";

void BuildBoardViewer(engine::Scene&) {
  // Comes before the Resources::Load below, which asks for one of these prefabs.
  Art::RegisterDartPrefabs();
  const engine::Vec3 boardCentre(0.0f, 0.0f, 0.0f);
  Art::CreateRoom(nullptr, boardCentre);
  DartTarget* board = Art::CreateDartBoard(nullptr, boardCentre);

  engine::GameObject* cameraObject = engine::GameObject::Create("PlayCamera");
  cameraObject->set_tag("MainCamera");
  cameraObject->transform()->set_position(boardCentre + engine::Vec3(0.0f, -kCameraDrop, -kCameraDistance));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kOrthographicSize;
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = 6.0f;
  camera->backgroundColor = engine::Color(0.05f, 0.04f, 0.04f, 1.0f);

  engine::GameObject* dartsParent = engine::GameObject::Create("Darts");
  auto* control = engine::GameObject::Create("BoardViewer")->AddComponent<BoardViewerControl>();
  control->board = board;
  control->playCamera = camera;
  // Without the prefab the pool stays empty; NextDart then returns null and clicks do nothing.
  if (engine::GameObject* prefab = engine::Resources::Load(Art::kNpcDartPrefab)) {
    for (int i = 0; i < kDartsPerTurn; ++i) {
      engine::GameObject* copy = engine::Instantiate(*prefab, dartsParent->transform());
      // Inactive is how NextDart recognises a free dart.
      copy->SetActive(false);
      control->darts.push_back(copy->GetComponent<Dart>());
    }
  }
  // The HUD lines sit just in front of the camera, near the top and bottom of the screen.
  const float top = kOrthographicSize * 0.86f, bottom = -kOrthographicSize * 0.9f;
  // Parented to the camera, so the offsets are screen-like: top is 0.475 * 0.86 = 0.4085. The
  // depth of 0.2 lies beyond the near plane at 0.05; a value under that would clip the text away.
  control->hudText = Art::CreateLabel("HudText", cameraObject->transform(), engine::Vec3(0.0f, top, 0.2f), 0.034f,
                                      engine::Color(1.0f, 0.95f, 0.8f, 1.0f));
  Art::SetLabelText(control->hudText, "Throw a dart");
  engine::GameObject* hint = Art::CreateLabel("HintText", cameraObject->transform(), engine::Vec3(0.0f, bottom, 0.2f),
                                              0.017f, engine::Color(0.9f, 0.88f, 0.85f, 0.85f));
  Art::SetLabelText(hint, kHint);
}

}  // namespace

void RegisterBoardViewerScene() { engine::SceneRegistry::Register(kBoardViewerScenePath, BuildBoardViewer); }

void BoardViewerControl::Start() {
  SignalMgr::instance().Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET,
                                  funsig<ShootResult>(this, &BoardViewerControl::OnDartShootTarget));
  subscribed_ = true;
}

// Collecting is handled before throwing, so a key press and a click in the same frame throw onto a
// cleared board.
void BoardViewerControl::Update() {
  if (engine::Input::GetKeyDown('c') || engine::Input::GetKeyDown(engine::KeyCode::Space)) CollectDarts();
  if (engine::Input::GetMouseButtonDown(0)) ThrowAtScreenPoint(engine::Input::mousePosition());
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch& touch = engine::Input::GetTouch(i);
    if (touch.phase == engine::TouchPhase::Began) ThrowAtScreenPoint(touch.position);
  }
}

// The flag skips the unsubscribe when Start never ran. The signal must not keep a handler to a
// destroyed control.
void BoardViewerControl::OnDestroy() {
  if (!subscribed_) return;
  SignalMgr::instance().Unsubscribe(GAME_EVT::ON_DART_SHOOT_TARGET,
                                    funsig<ShootResult>(this, &BoardViewerControl::OnDartShootTarget));
  subscribed_ = false;
}

// The whole pool is checked for a flying dart before a free one is chosen, so a later dart in
// flight also blocks the throw. With all three on the board, the fourth throw collects them and
// starts again with the first.
Dart* BoardViewerControl::NextDart() {
  for (const auto& dart : darts) {
    if (dart && dart->shoot) return nullptr;  // one dart in the air at a time
  }
  for (const auto& dart : darts) {
    if (dart && !dart->gameObject()->activeSelf()) return dart.get();
  }
  CollectDarts();
  return darts.empty() || !darts.front() ? nullptr : darts.front().get();
}

bool BoardViewerControl::ThrowAtScreenPoint(const engine::Vec2& screen) {
  DartTarget* target = board.get();
  engine::Camera* camera = playCamera.get();
  if (!target || !camera) return false;
  Dart* dart = NextDart();
  if (!dart) return false;
  // The point of the board's face under the pixel.
  const engine::Vec3 cameraPosition = camera->transform()->position();
  // Depth is measured along the view direction, not in a straight line to the board. From (0,
  // -0.075, -2) to a board at the origin it is 2.0, while the straight distance is about 2.0014.
  const float depth = glm::dot(target->transform()->position() - cameraPosition, camera->transform()->forward());
  const engine::Vec3 destination = camera->ScreenToWorldPoint(engine::Vec3(screen, depth));
  dart->NpcShoot(target, *camera->transform(), destination);
  return true;
}

// A flying dart is left alone and keeps its state, but the board's shadows are cleared in either
// case.
void BoardViewerControl::CollectDarts() {
  for (const auto& dart : darts) {
    if (!dart || dart->shoot) continue;
    dart->gameObject()->SetActive(false);
    // Full size again, whatever scale the last throw left behind.
    dart->transform()->set_localScale(engine::Vec3(1.0f));
  }
  if (DartTarget* target = board.get()) target->CollectShadow();
}

// The number comes from the score field and the points from FinalScore, so a multiplied hit shows
// both. A zone without its own case reads as a miss with 0 points, whatever the result holds.
std::string BoardViewerControl::DescribeLanding(const ShootResult& result) {
  const std::string points = std::to_string(result.FinalScore());
  const std::string number = std::to_string(result.score);
  switch (result.zone) {
    case ETargetZone::Bullseye: return "Bull  " + points;
    case ETargetZone::SingleBull: return "Outer bull  " + points;
    case ETargetZone::InnerZone: return "Single " + number + " (inner)  " + points;
    case ETargetZone::OutterZone: return "Single " + number + " (outer)  " + points;
    case ETargetZone::TrippleZone: return "Triple " + number + "  " + points;
    case ETargetZone::DoubleZone: return "Double " + number + "  " + points;
    default: return "Miss  0";
  }
}

// Every landing signalled on this event counts, and collecting does not reset the count.
// lastResult() returns null before the first landing and afterwards points at this one member, so
// the next landing overwrites what a caller still holds.
void BoardViewerControl::OnDartShootTarget(ShootResult result) {
  lastResult_ = result;
  hasResult_ = true;
  ++landings_;
  Art::SetLabelText(hudText, DescribeLanding(result));
}

}  // namespace Ovrant::Darts::Content
