#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "darts/core/artificial_intelligence.h"
#include "darts/core/dart_configuration.h"
#include "darts/core/game_enums.h"
#include "darts/core/game_const_define.h"
#include "engine/anim/animation_curve.h"
#include "engine/tween/ease.h"

namespace Ovrant::Darts::GameLogic::Core {

// The single tuning record of the game. A default-constructed record holds the
// defaults a new configuration gets (the opponent tunings flat and empty); the
// shipped values come from content/config/game_configuration.json.
// Lengths in metres, screen speeds in pixels per second, angles in degrees.
class GameConfiguration {
public:
    GameConfiguration();

    bool testAroundClock = false;
    // Aim height above the dart's start, by normalised vertical swipe speed.
    engine::AnimationCurve heightCurve;
    // Arc top above the higher of start and aim point, by normalised swipe distance.
    engine::AnimationCurve heightOffsetCurve;
    // Sideways aim offset, by normalised horizontal swipe speed.
    engine::AnimationCurve horizonOffsetCurve;
    float swipeSpeedYMin = 200.0f;
    float swipeSpeedYMax = 2000.0f;

    AIDetectTargetZone Battle301Easy, Battle301Normal, Battle301Hard;
    AIDetectTargetZone Battle501Easy, Battle501Normal, Battle501Hard;
    AIDetectTargetZone BattleCountupEasy, BattleCountupNormal, BattleCountupHard;
    AIDetectTargetZone BattleCricketEasy, BattleCricketNormal, BattleCricketHard;
    ArtificialIntelligence BattleAroundClockEasy, BattleAroundClockNormal, BattleAroundClockHard;

    DartConfiguration dartConfiguration;

    float swipeSpeedXMin = 0.0f;
    float swipeSpeedXMax = 200.0f;
    float horizonOffsetMax = 0.8f;  // kept in the asset; no behaviour reads it
    float gravity = GameConstDefine::DARTS_GRAVITY;
    float dartReadyScale = 3.0f;
    glm::vec3 dartReadyRotation{-45.0f, 0.0f, 0.0f};
    glm::vec2 horizonDistOffsetRange{1.0f, 5.0f};
    glm::vec2 verticalDistOffsetRange{1.0f, 5.0f};
    glm::vec2 camStartDistRange{0.1f, 1.0f};
    glm::vec2 camEndDistRange{0.1f, 1.0f};
    float camRotateDuration = 1.5f;
    engine::Ease camRotateEaseType = engine::Ease::Unset;
    float dartMoveDestRotZ = 30.0f;
    float dartStayDestRotZ = 10.0f;
    float dartStaySinAlpha = 5.0f;  // radians per second
    float dartMoveRotDampTime = 0.5f;
    float heightOffsetBelowZero = 0.1f;
    glm::vec2 missAngleRange{0.5f, 60.0f};
    int32_t practiceRoundScreen = 20;
    int32_t showCommentPlayRound = 15;
    float errorAdjustDist = 0.001f;
    int32_t initOwnGold = 200;
    int32_t normalPayGold = 25;
    int32_t hardPayGold = 50;
    int32_t watchVideoGold = 100;
    int32_t dartPayGold = 500;
    int32_t fullScreenCountToVideo = 2;
    int32_t easyLoseGold = 5;
    int32_t easyWinGold = 10;
    int32_t normalLoseGold = 10;
    int32_t normalWinGold = 50;
    int32_t hardLoseGold = 20;
    int32_t hardWinGold = 100;

    // The coins a finished match pays: the win or loss reward of its difficulty.
    int32_t MatchReward(EDifficulty difficulty, bool won) const;

    float EvaluateHeight(float ratio) const { return heightCurve.Evaluate(ratio); }
    float EvaluateHeightOffset(float ratio) const { return heightOffsetCurve.Evaluate(ratio); }
    // A magnitude; the caller applies the sign of the swipe.
    float GetHorizonOffset(float swipeSpeedX) const;
};

}  // namespace Ovrant::Darts::GameLogic::Core
