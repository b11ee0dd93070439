#pragma once
// The standard Penner easing curves, by name. Values stored in content (JSON
// easing fields) use these numbers; 0 means "unset" and falls back to the
// default, out-quad.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease : int {
  Unset = 0,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every ease
// (Back and Elastic overshoot in between). Unset eases like kDefaultEase.
float Evaluate(Ease ease, float t);

// "OutQuint" <-> Ease::OutQuint. Unknown names give nothing.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
