/*
 * Turns a dart's landing point into a scored result and shows where the dart stuck. A landing is
 * classified against a frame built from the board's current transform, then logged, marked with a
 * shadow, raised as a signal and sounded. The markers form a pool: a landing moves one from the
 * free list to the used list, and collecting moves them back, so a board that is not collected
 * runs out of markers.
 */
#include "darts/battle/dart_target.h"

#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "darts/battle/dart.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Common::Signal::GAME_EVT;
using Common::Signal::SignalMgr;

// Both marker lists need remapping too, since the defaulted copy constructor copies their entries
// from the source board.
void DartTarget::RemapReferences(const engine::CloneMap& map)
{
    camInitTrans = map.Remap(camInitTrans);
    camPerspecEndTrans = map.Remap(camPerspecEndTrans);
    scoreText = map.Remap(scoreText);
    for (auto& shadow : dartShadowList)
        shadow = map.Remap(shadow);
    for (auto& shadow : usedDartShadowList)
        shadow = map.Remap(shadow);
}

void DartTarget::Awake()
{
    if (engine::GameObject* text = scoreText.get())
        text->SetActive(false);
}

glm::vec3 DartTarget::TargetLookDirection() const { return transform()->forward(); }

BoardFrame DartTarget::Frame() const
{
    const engine::Transform* board = transform();
    BoardFrame frame;
    frame.center = board->position();
    frame.up = board->up();
    frame.right = board->right();
    frame.lookDirection = board->forward();
    frame.radii = Radii();
    return frame;
}

void DartTarget::OnDartShootBoard(const glm::vec3& shootPos, Dart* dart)
{
    LandingDetail detail;
    const Core::ShootResult result = GameUtil::ClassifyLanding(Frame(), shootPos, &detail);
    // The index stays -1 for a bull or a miss, which have no segment to log.
    if (detail.segmentIndex >= 0)
        GameUtil::LogDartTargetZoneIndex(detail.rightHalf, detail.segmentIndex, detail.angle);
    if (GameLog::InfoEnabled())
        GameLog::Log("ShootResult: " + result.ToString());

    // The marker follows the dart's own position, which can differ from the scored point; without
    // a dart the scored point is used.
    PlaceShadow(dart != nullptr && dart->transform() != nullptr ? dart->transform()->position() : shootPos);

    SignalMgr::instance().Raise(GAME_EVT::ON_DART_SHOOT_TARGET, result);

    if (playSoundEffect)
        playSoundEffect("Hit", 1.0f);
    GameLog::Log("EndPlay sound 2d");
}

void DartTarget::PlaceShadow(const glm::vec3& position)
{
    // Drop markers whose objects are gone, so a stale entry cannot take a landing.
    while (!dartShadowList.empty() && !dartShadowList.front())
        dartShadowList.erase(dartShadowList.begin());
    // Running out costs only the marker: the caller still raises the signal and plays the sound.
    if (dartShadowList.empty()) {
        GameLog::LogWarning("DartTarget: no free shadow marker for this landing");
        return;
    }
    // The reference is copied out first because the erase destroys the list's entry.
    engine::Ref<engine::Transform> shadow = dartShadowList.front();
    dartShadowList.erase(dartShadowList.begin());
    shadow->set_position(position);
    shadow->gameObject()->SetActive(true);
    usedDartShadowList.push_back(shadow);
}

void DartTarget::CollectShadow()
{
    for (const auto& shadow : usedDartShadowList) {
        if (!shadow)
            continue;
        // Hidden markers rejoin at the back of the pool, while entries whose object is gone are
        // dropped.
        shadow->gameObject()->SetActive(false);
        dartShadowList.push_back(shadow);
    }
    usedDartShadowList.clear();
}

glm::vec3 DartTarget::ProjectOnTargetPlane(const glm::vec3& point) const
{
    const glm::vec3 look = TargetLookDirection();
    // Removes the part of the offset that runs along the look direction, which must have unit
    // length: a point 0.3 along it moves back by 0.3.
    return point - look * glm::dot(point - transform()->position(), look);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
