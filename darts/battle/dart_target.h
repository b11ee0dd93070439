#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "darts/battle/game_util.h"
#include "darts/core/game_const_define.h"
#include "darts/core/shoot_result.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::Battle {

class Dart;

// The dartboard: a component on the board object, whose position is the
// middle of the bull and whose orientation gives the board's axes. It scores
// landings, marks them with shadows and announces them on the signal bus.
class DartTarget : public engine::Behaviour {
public:
    DartTarget() = default;
    DartTarget(const DartTarget& other) = default;
    ENGINE_CLONEABLE(DartTarget)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Transform> camInitTrans;
    engine::Ref<engine::Transform> camPerspecEndTrans;
    // Hidden when the board is created.
    engine::Ref<engine::GameObject> scoreText;
    bool showTargetGUI = false;
    float guiAlpha = 0.5f;
    float scaleMultiplier = Core::GameConstDefine::DARTS_SCALE_MULTIPLIER;
    // Score popup settings kept on the board object; the battle takes its own.
    float scoreTextOffsetY = 0.1f;
    float fadeAlpha = 0.4f;
    float scoreTextFadeDuration = 3.0f;
    float scoreTextMoveDuration = 1.0f;
    engine::Ease scoreTextMoveType = engine::Ease::Unset;
    // Depth behind the face at which a dart that missed the face sticks.
    float targetThickness = 0.1f;
    std::vector<engine::Ref<engine::Transform>> dartShadowList;
    std::vector<engine::Ref<engine::Transform>> usedDartShadowList;
    // Plays a named sound effect as a non-positional sound; the battle scene
    // wires it to the audio manager. Without it landings are silent.
    std::function<void(std::string_view soundName, float volumeScale)> playSoundEffect;

    engine::Transform* DartTrans() const { return transform(); }
    glm::vec3 TargetLookDirection() const;
    glm::vec3 ShootForwardDirection() const { return -TargetLookDirection(); }
    glm::vec3 ShootUpDirection() const { return {0.0f, 1.0f, 0.0f}; }

    float InnerCircleRadius() const { return Radii().InnerCircleRadius; }
    float OutterCircleRadius() const { return Radii().OutterCircleRadius; }
    float TrippleZoneInnerRadius() const { return Radii().TrippleZoneInnerRadius; }
    float TrippleZoneOutterRaidus() const { return Radii().TrippleZoneOutterRaidus; }
    float DoubleZoneInnerRadius() const { return Radii().DoubleZoneInnerRadius; }
    float DoubleZoneOutterRadius() const { return Radii().DoubleZoneOutterRadius; }
    float TargetRadius() const { return Radii().TargetRadius; }
    float TargetMissRadius() const { return Radii().TargetMissRadius; }
    float TargetDistanceThreshold() const { return Radii().TargetDistanceThreshold; }
    float BottomZoneHeight() const { return Radii().BottomZoneHeight; }
    float TopZoneHeight() const { return Radii().TopZoneHeight; }
    float DoubleTrippleHeight() const { return Radii().DoubleTrippleHeight; }

    // The board as it stands now, for the plain geometry functions.
    BoardFrame Frame() const;
    BoardRadii Radii() const { return BoardRadii::Scaled(scaleMultiplier); }

    // Scores a landing: classifies shootPos, logs it, puts a shadow where the
    // dart stands, raises ON_DART_SHOOT_TARGET and plays the hit sound.
    void OnDartShootBoard(const glm::vec3& shootPos, Dart* dart);
    // Returns every showing shadow marker to the pool.
    void CollectShadow();
    glm::vec3 ProjectOnTargetPlane(const glm::vec3& point) const;

    void Awake() override;

private:
    void PlaceShadow(const glm::vec3& position);
};

}  // namespace Ovrant::Darts::GameLogic::Battle
