#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

namespace Ovrant::Darts::GameLogic::Core {

// The game's named constants. Lengths are metres on the real board.
struct GameConstDefine {
    GameConstDefine() = delete;

    // Segment numbers clockwise as the thrower sees them, from the top:
    // index i is centred i * 18 degrees clockwise from the board's up.
    static constexpr std::array<int32_t, 20> DARTS_TARGET = {
        20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};

    // Pitch (degrees, nose down) a flying dart reaches as it lands.
    static inline const glm::vec3 DART_END_ROTATION{15.0f, 0.0f, 0.0f};

    // Board geometry.
    static constexpr float INNER_CIRCLE_RADIUS = 0.00635f;
    static constexpr float OUTTER_CIRCLE_RADIUS = 0.0159f;
    static constexpr float BOTTOM_ZONE_HEIGHT = 0.0798f;
    static constexpr float DOUBLE_TRIPPLE_ZONE_HEIGHT = 0.008f;
    static constexpr float TOP_ZONE_HEIGHT = 0.0552f;
    static constexpr float DARTS_TARGET_RADIUS = 0.227f;
    static constexpr float DARTS_TARGET_MISS_RADIUS = 0.03f;
    static constexpr float DARTS_TARGET_DIST_THRESHOLD = 0.0001f;
    static constexpr float DARTS_SCALE_MULTIPLIER = 1.0f;

    // Throw and flight.
    static constexpr float DARTS_GRAVITY = -10.0f;
    static constexpr float SHOOT_FIXED_DELTA_TIME = 0.001f;
    static constexpr float DART_TO_CAMERA_DISTANCE = 0.9f;
    static constexpr float TOUCH_DELTA_Y_THRESHOLD = 20.0f;
    static constexpr float MIN_ACCUMULATE_TIME_TO_SHOOT = 0.25f;
    static constexpr float SWIPE_Y_DISTANCE_TO_SHOOT = 60.0f;
    static constexpr float TOUCH_ALLOW_STAY_DURATION = 0.2f;

    // Matches.
    static constexpr int32_t COUNTUP_ROUND_NUM = 8;

    // Scenes, layers and animator states.
    static constexpr const char* UISCENE_PATN = "_Scenes/UIScene/";
    static constexpr const char* BATTLE_SCENE_PATH = "_Scenes/BattleScene/BattleScene_new";
    static constexpr const char* GAME_SHOW_MAIN_SCENE_PATH = "_Scenes/ShowMainScene";
    static constexpr const char* SHOP_SHOW_SCENE_PATH = "_Scenes/ShopShowScene";
    static constexpr const char* DART_LAYER_NAME = "Dart";
    static constexpr const char* DART_UISCORE_LAYER_NAME = "UIScore";
    static constexpr const char* RESULT_ANIMATOR_FINAL_TAG = "final";
    static constexpr const char* RESULT_ANIMATOR_CAMERA_WALKING = "CameraWalking";
    static constexpr const char* RESULT_ANIMATOR_INIT_STATE = "InitState";

    // Store items.
    static constexpr const char* REMOVE_ADS = "removeads";
    static constexpr const char* buyItemString = "tarnwick.zuzarudo.free.099";
    static constexpr const char* removeAdItemString = "tarnwick.removeads.free.099";
    static constexpr const char* buyCoin199 = "tarnwick.zuzarudo.free.199";
    static constexpr const char* buyCoin499 = "tarnwick.zuzarudo.free.499";
    static constexpr const char* buyCoin999 = "tarnwick.zuzarudo.free.999";
    static constexpr const char* buyCoin1999 = "tarnwick.zuzarudo.free.1999";
    static constexpr const char* buyCoin4999 = "tarnwick.zuzarudo.free.4999";
    static constexpr const char* buyCoin9999 = "tarnwick.zuzarudo.free.9999";

    // Camera and swipe figures kept from earlier tuning; nothing reads them.
    // The swipe-speed limits in use come from the configuration.
    static constexpr float FAR_CAMERA_DISTANCE = 3.0f;
    static constexpr float NEAR_CAMERA_DISTANCE = 1.423f;
    static constexpr float CAMERA_ENTER_DURATION = 3.0f;
    static constexpr float CAMERA_ZOOMIN_DURATION = 1.0f;
    static constexpr float DART_SHOOT_DURATION = 1.0f;
    static constexpr float DART_SHOOT_HORIZON_SPEED = 5.0f;
    static constexpr float DART_SHOOT_TRANS_TO_TARGET_DISTANCE = 3.0f;
    static constexpr float SWIPE_Y_SPEED_MIN = 10.0f;
    static constexpr float SWIPE_Y_SPEED_MAX = 6000.0f;
};

}  // namespace Ovrant::Darts::GameLogic::Core
