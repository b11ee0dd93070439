// The throw gesture of BattleBase: a touch picks up a dart, holding moves
// it with a lively roll and counts the upward swipe, and the release throws
// it or puts it back. The dart follows the finger in screen pixels; the
// swipe is measured in pixels of a 1920-high screen (the thresholds and the
// flight's tuning are written for one), so it throws alike on every screen.

#include <cmath>

#include "common/input/touch_handler.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_services.h"
#include "darts/battle/dart.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/core/game_const_define.h"
#include "darts/core/player_profile.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/event_system.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::GameConstDefine;
using engine::TouchPhase;

namespace {

// The event system tells pointers apart by id: a device touch passes its own finger, and other
// handlers count as the left mouse button.
int PointerIdOf(const Common::Input::TouchHandler& handler)
{
    if (const auto* device = dynamic_cast<const Common::Input::DeviceTouchHandler*>(&handler))
        return device->FingerID;
    return engine::kMousePointerLeft;
}

}  // namespace

// Drops the swipe counted so far while the dart stays in the hand; the next upward movement starts
// a new one.
void BattleBase::ResetAccumulation()
{
    stayTime = 0.0f;
    startAccumulate = false;
    verticalAccumulateTime = 0.0f;
    if (trailRenderer)
        trailRenderer->Clear();
    // Parks the start at the top of the reference screen, so the distance measured on release
    // cannot be positive until a new swipe sets a real start. A release at 1200 gives 1200 - 1920
    // = -720.
    startAccumulatePosY = engine::Screen::kReferenceHeight;
}

void BattleBase::FollowFinger(const TouchHandler& touchHandler)
{
    const engine::Vec2 position = touchHandler.Position();
    // The z component is the depth in front of the camera at which the screen point is turned into
    // a world position. Without a camera, dartWorldPos keeps its previous value.
    dartScPos = engine::Vec3(position.x, position.y, GameConstDefine::DART_TO_CAMERA_DISTANCE);
    if (cameraOrtho)
        dartWorldPos = cameraOrtho->ScreenToWorldPoint(dartScPos);
    currentDart->MatchScreenWorldPos(dartWorldPos);
}

void BattleBase::OnTouchStart(TouchHandler& touchHandler)
{
    if (engine::EventSystem::IsPointerOverGameObject(PointerIdOf(touchHandler)))
        return;
    if (Paused || !canShoot || !start || CurPlayer != Core::EPlayer::Player)
        return;
    if (playerDartList.empty())
        return;

    ready = true;
    currentDart = playerDartList.front();
    // From here the dart is in neither list and only currentDart holds it, until ThrowHeldDart
    // files it as used or OnTouchEnd puts it back.
    playerDartList.erase(playerDartList.begin());
    currentDart->gameObject()->SetActive(true);

    FollowFinger(touchHandler);
    currentDart->transform()->set_eulerAngles(Config().dartReadyRotation);
    currentDart->transform()->set_localScale(engine::Vec3(Config().dartReadyScale));

    lastDeltaY = 0.0f;
    lastDeltaX = 0.0f;
    // A provisional start at the touch point; CountSwipe replaces it at the first upward movement.
    startAccumulatePosY = touchHandler.GesturePosition().y;
    startAccumulatePosX = touchHandler.GesturePosition().x;
    stayTime = 0.0f;
    if (trailRenderer)
        trailRenderer->Clear();
    verticalAccumulateTime = 0.0f;
    startAccumulate = false;
}

void BattleBase::RollHeldDart(const TouchHandler& touchHandler)
{
    const Core::GameConfiguration& config = Config();
    // While moving, the target angle leans against the horizontal direction, and a zero x delta
    // counts as leftward. At rest it sways with a sine of the time between plus and minus
    // dartStayDestRotZ. In other phases the last target stays.
    if (touchHandler.Phase() == TouchPhase::Moved) {
        dartDestRotAngleZ = touchHandler.DeltaPosition().x > 0.0f ? -config.dartMoveDestRotZ : config.dartMoveDestRotZ;
    } else if (touchHandler.Phase() == TouchPhase::Stationary) {
        dartDestRotAngleZ = std::sin(config.dartStaySinAlpha * engine::Time::time()) * config.dartStayDestRotZ;
    }
    // Eases towards the target instead of jumping; dartRotZVelocity carries the speed from frame
    // to frame and must persist between calls.
    dartRotAngleZ = engine::math::SmoothDampAngle(dartRotAngleZ, dartDestRotAngleZ, dartRotZVelocity,
                                                  config.dartMoveRotDampTime, engine::Time::deltaTime());
    currentDart->transform()->set_eulerAngles(engine::Vec3(config.dartReadyRotation.x, 0.0f, dartRotAngleZ));
}

// Collects in verticalAccumulateTime the time spent swiping upward, which OnTouchEnd weighs
// against the minimum for a throw.
void BattleBase::CountSwipe(const TouchHandler& touchHandler)
{
    if (!touchHandler.Moved())
        return;
    const float deltaY = touchHandler.GestureDelta().y;
    const float frameTime = engine::Time::deltaTime();
    // The swipe starts at the first upward movement, not at the touch, so dragging the dart about
    // beforehand does not count. Setting lastDeltaY here makes the difference below zero for this
    // first frame.
    if (!startAccumulate && deltaY > 0.0f) {
        startAccumulate = true;
        startAccumulatePosY = touchHandler.GesturePosition().y;
        startAccumulatePosX = touchHandler.GesturePosition().x;
        lastDeltaY = deltaY;
    }
    if (startAccumulate) {
        if (touchHandler.Phase() == TouchPhase::Stationary) {
            // Pauses add up over the whole swipe, since moving on does not clear stayTime. A short
            // rest still counts as swipe time; reaching the limit discards the swipe.
            stayTime += frameTime;
            if (stayTime < GameConstDefine::TOUCH_ALLOW_STAY_DURATION)
                verticalAccumulateTime += frameTime;
            else
                ResetAccumulation();
        } else if (touchHandler.Phase() == TouchPhase::Moved) {
            // Downward movement cancels the swipe. A frame counts when it is faster than the
            // previous one or nearly as fast: after a delta of 20, a delta of 26 counts, and 12
            // counts only if 8 is below the threshold. A frame that slows more adds nothing but
            // keeps the time already gathered.
            if (deltaY < 0.0f)
                ResetAccumulation();
            else if (deltaY > lastDeltaY || std::fabs(deltaY - lastDeltaY) < GameConstDefine::TOUCH_DELTA_Y_THRESHOLD)
                verticalAccumulateTime += frameTime;
        }
    }
    lastDeltaY = deltaY;
}

void BattleBase::OnTouchHold(TouchHandler& touchHandler)
{
    if (!start || !ready || !canShoot || currentDart == nullptr)
        return;
    // Comes first because it updates dartWorldPos, which the trail below uses.
    FollowFinger(touchHandler);
    RollHeldDart(touchHandler);
    CountSwipe(touchHandler);
#ifndef DARTS_RELEASE_BUILD
    if (startAccumulate && trailRenderer) {
        trailRenderer->gameObject()->SetActive(true);
        trailRenderer->transform()->set_position(dartWorldPos);
    }
#endif
}

bool BattleBase::ThrowHeldDart(const TouchHandler& touchHandler)
{
    Core::ShootParameters parameters;
    parameters.accumulateTime = verticalAccumulateTime;
    parameters.startTouchPosY = startAccumulatePosY;
    parameters.endTouchPosY = touchHandler.GesturePosition().y;
    parameters.startTouchPosX = startAccumulatePosX;
    parameters.endTouchPosX = touchHandler.GesturePosition().x;
    parameters.lastDeltaTime = engine::Time::deltaTime();
    parameters.lastDeltaPos = touchHandler.GestureDelta();

    // A dart that cannot fly goes back to the hand and the turn stays open.
    if (!currentDart->Shoot(dartTarget.get(), parameters))
        return false;
    playerUsedDartList.push_back(currentDart);
    // Blocks further pick-ups until the battle's turn logic opens the next throw. It is set only
    // after Shoot succeeds, so a refused dart leaves the turn as it was.
    canShoot = false;
    if (generateBattleControl)
        generateBattleControl->HideGuide();
    if (Player::PlayerProfile* profile = BattleServices::Profile())
        profile->ShootDart();
    return true;
}

void BattleBase::OnTouchEnd(TouchHandler& touchHandler)
{
    BattleServices::HideRedDot();
    if (start && ready && canShoot && currentDart != nullptr) {
        swipeVerticalDist = touchHandler.GesturePosition().y - startAccumulatePosY;
        // Either measure is enough: a slow swipe can qualify by its time, a quick one by its
        // distance.
        const bool longEnough = verticalAccumulateTime > GameConstDefine::MIN_ACCUMULATE_TIME_TO_SHOOT ||
                                swipeVerticalDist > GameConstDefine::SWIPE_Y_DISTANCE_TO_SHOOT;
        // The order matters: ThrowHeldDart has side effects and runs only for a touch that truly
        // ended with a long enough swipe. A touch that finishes in another phase, a short swipe or
        // a refused throw falls through to putting the dart back.
        if (touchHandler.Phase() == TouchPhase::Ended && longEnough && ThrowHeldDart(touchHandler)) {
            ready = false;
            return;
        }
        PutBackHeldDart();
    }
    ready = false;
}

}  // namespace Ovrant::Darts::GameLogic::Battle
