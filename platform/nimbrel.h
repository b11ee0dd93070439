#pragma once
// The iOS plugin's side of the bridge: its command codes and its request
// entry. A code is a feature group shifted left by 20 bits plus a running
// number from 1; the plugin names its callbacks by the same codes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace Ovrant::Common {

constexpr int32_t NimbrelCode(int group, int number) { return (group << 20) + number; }

class Nimbrel : public engine::Behaviour {
 public:
  static constexpr int32_t KZ_INIT_PLUGIN = 0x111111;
  // Group 0: banner.
  static constexpr int32_t KZ_SHOW_BANNER = NimbrelCode(0, 1);
  static constexpr int32_t KZ_HIDE_BANNER = NimbrelCode(0, 2);
  static constexpr int32_t KZ_SET_BANNER_POSITION = NimbrelCode(0, 3);
  static constexpr int32_t KZ_GET_IS_BANNER_SHOW = NimbrelCode(0, 4);
  // Group 1: interstitial.
  static constexpr int32_t KZ_GET_IS_INTERSTITIAL_SHOW = NimbrelCode(1, 1);
  static constexpr int32_t KZ_SHOW_INTERSTITIAL_COMMON = NimbrelCode(1, 2);
  static constexpr int32_t KZ_SHOW_INTERSTITIAL_SPECIAL = NimbrelCode(1, 3);
  static constexpr int32_t KZ_HAS_INTERSTITIAL_GIFT = NimbrelCode(1, 4);
  static constexpr int32_t KZ_SHOW_INTERSTITIAL_GIFT = NimbrelCode(1, 5);
  static constexpr int32_t KZ_SHOW_TYPE_INTERSTITIAL = NimbrelCode(1, 6);
  static constexpr int32_t KZ_SHOW_TYPE_INTERSTITIAL_SPECIAL = NimbrelCode(1, 7);
  // Group 2: rewarded video.
  static constexpr int32_t KZ_HAS_VIDEO = NimbrelCode(2, 1);
  static constexpr int32_t KZ_SHOW_VIDEO = NimbrelCode(2, 2);
  static constexpr int32_t KZ_SET_VIDEO_ZONE_ID = NimbrelCode(2, 3);
  static constexpr int32_t KZ_GET_IS_VIDEO_SHOW = NimbrelCode(2, 4);
  static constexpr int32_t KZ_HAS_VIDEO_OR_TASK = NimbrelCode(2, 5);
  // Group 3: native.
  static constexpr int32_t KZ_HAS_NATIVE = NimbrelCode(3, 1);
  static constexpr int32_t KZ_SHOW_NATIVE = NimbrelCode(3, 2);
  static constexpr int32_t KZ_HIDE_NATIVE = NimbrelCode(3, 3);
  static constexpr int32_t KZ_SELF_NATIVE_CLICK = NimbrelCode(3, 4);
  static constexpr int32_t KZ_GET_NATIVE_DATA = NimbrelCode(3, 5);
  static constexpr int32_t KZ_SET_NATIVE_BG_ENABLE = NimbrelCode(3, 6);
  static constexpr int32_t KZ_GET_NATIVE_DATAS = NimbrelCode(3, 7);
  static constexpr int32_t KZ_NATIVE_CLICK = NimbrelCode(3, 8);
  static constexpr int32_t KZ_SET_SCALE_ENABLE = NimbrelCode(3, 9);
  // Group 4: icon.
  static constexpr int32_t KZ_SET_ICON = NimbrelCode(4, 1);
  static constexpr int32_t KZ_HAS_ICON = NimbrelCode(4, 2);
  static constexpr int32_t KZ_SHOW_ICON = NimbrelCode(4, 3);
  static constexpr int32_t KZ_HIDE_ICON = NimbrelCode(4, 4);
  static constexpr int32_t KZ_ICON_CLICK = NimbrelCode(4, 5);
  static constexpr int32_t KZ_SET_ICON_SCALE_ENABLE = NimbrelCode(4, 6);
  // Group 5: more games.
  static constexpr int32_t KZ_HAS_MORE = NimbrelCode(5, 1);
  static constexpr int32_t KZ_SHOW_MORE = NimbrelCode(5, 2);
  // Group 6: offer wall.
  static constexpr int32_t KZ_HAS_OFFER = NimbrelCode(6, 1);
  static constexpr int32_t KZ_SHOW_OFFER = NimbrelCode(6, 2);
  static constexpr int32_t KZ_SET_COIN_UNIT = NimbrelCode(6, 3);
  static constexpr int32_t KZ_SET_COIN_CURRENCY = NimbrelCode(6, 4);
  static constexpr int32_t KZ_SET_EXE_TASK_REWARD = NimbrelCode(6, 5);
  static constexpr int32_t KZ_SHOW_TASK = NimbrelCode(6, 6);
  // Group 7: follow tasks.
  static constexpr int32_t KZ_HAS_FOLLOW_TASK = NimbrelCode(7, 1);
  static constexpr int32_t KZ_HAS_FOLLOW_TASK_FOR_FEATURE = NimbrelCode(7, 2);
  static constexpr int32_t KZ_CLICK_FOLLOW_TASK_FOR_FEATURE = NimbrelCode(7, 3);
  // Group 8: analytics.
  static constexpr int32_t KZ_SET_UMENG_ENABLE = NimbrelCode(8, 1);
  static constexpr int32_t KZ_SET_UMENG_APPKEY = NimbrelCode(8, 2);
  static constexpr int32_t KZ_VN_UMENG_COUNTEVENT = NimbrelCode(8, 3);
  static constexpr int32_t KZ_VN_UMENG_LEVELSTART = NimbrelCode(8, 4);
  static constexpr int32_t KZ_VN_UMENG_LEVELEND = NimbrelCode(8, 5);
  static constexpr int32_t KZ_VN_UMENG_LEVELFAIL = NimbrelCode(8, 6);
  static constexpr int32_t KZ_SET_UMENG_ANALYTICS_TYPE = NimbrelCode(8, 7);
  // Group 9: Facebook tracking.
  static constexpr int32_t KZ_SET_FACEBOOK_TRACK_ENABLE = NimbrelCode(9, 1);
  static constexpr int32_t KZ_SET_FACEBOOK_TRACK_APPID = NimbrelCode(9, 2);
  // Group 10: Adjust tracking.
  static constexpr int32_t KZ_SET_ADJUST_TRACK_ENABLE = NimbrelCode(10, 1);
  static constexpr int32_t KZ_SET_ADJUST_WITH_APPTOKEN = NimbrelCode(10, 2);
  // Group 11: control and settings.
  static constexpr int32_t KZ_GET_CHECK_CTRL = NimbrelCode(11, 1);
  static constexpr int32_t KZ_SET_LEVEL = NimbrelCode(11, 2);
  static constexpr int32_t KZ_GET_ONLINE_PARAM = NimbrelCode(11, 3);
  static constexpr int32_t KZ_SET_AUTO_ROTATE_ENABLE = NimbrelCode(11, 4);
  static constexpr int32_t KZ_SET_POSITION_OF_L_P = NimbrelCode(11, 5);
  static constexpr int32_t KZ_GET_GEO = NimbrelCode(11, 6);
  static constexpr int32_t KZ_GET_AREA_CODE = NimbrelCode(11, 7);
  static constexpr int32_t KZ_SET_PUSH_ENABLE = NimbrelCode(11, 8);
  static constexpr int32_t KZ_SET_VUNGLE_INTERSTITIAL_MODE = NimbrelCode(11, 9);
  // Group 12: debugging.
  static constexpr int32_t KZ_CLEAR_FOLLOW = NimbrelCode(12, 1);
  static constexpr int32_t KZ_SET_ADMOB_TEST_ID = NimbrelCode(12, 2);
  static constexpr int32_t KZ_SET_FACEBOOK_TEST_ID = NimbrelCode(12, 3);
  static constexpr int32_t KZ_CLEAR_INSTALLED_APP = NimbrelCode(12, 4);
  static constexpr int32_t KZ_CLEAR_DEBUG_HELPER = NimbrelCode(12, 5);
  // Sends a request to the plugin and returns its answer. This game sends
  // its iOS requests through the native host instead, so the answer is empty.
  static std::string invokeMeta(int32_t type, const std::string& msg);
};

// A plugin callback: "<code>,<payload>", the payload keeping its comma.
struct IosCallback {
  int32_t code = 0;
  std::string payload;
};

// Splits a callback text at its first comma. Nothing, with the reason in
// `error`, when there is no comma or the code is not a decimal integer.
std::optional<IosCallback> ParseIosCallback(std::string_view msg, std::string& error);

}  // namespace Ovrant::Common
