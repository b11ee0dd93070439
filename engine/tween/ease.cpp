/*
 * Turns linear tween progress into eased progress and converts eases to and from their names.
 * Evaluate picks a formula by ease; the in-out curves other than sine's go through InOut, which
 * builds them from an in-ease, and OutBounce serves all three bounce curves. EaseFromName and
 * EaseName share one table indexed by the enum's number. Nothing here keeps state, so calls may
 * come in any order.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
// Overshoot of the Back eases (about 10 percent) and its in-out widening.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Period of the Elastic eases, in units of the tween's duration.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;

// Four parabolas of equal steepness, each shifted and lifted to meet its neighbour at 1. The first
// reaches 7.5625 / 7.5625 = 1 at t = 1/2.75; the second dips to 0.75 at 1.5/2.75 and is back at 1
// at 2/2.75, because 7.5625 * (0.5/2.75)^2 = 0.25.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t, float period) {
  // The decaying wave can still be up to 2^-10 away from 0 at the start, so both ends are pinned
  // to land exactly on the tween's values.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // A quarter period of shift puts the sine at its trough at t = 1: sin(-pi/2) = -1, negated to 1,
  // so the curve meets the pinned end without a jump.
  const float shift = period / 4.0f;
  return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * (2.0f * kPi) / period);
}

float OutElastic(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float shift = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * kPi) / period) + 1.0f;
}

// Mirrors an in-ease into an in-out one: the first half eases in, the second
// half is the in-ease turned around.
template <class In>
float InOut(float t, In in) {
  // The halves meet at 0.5 as long as in(1) is 1. With a quadratic in-ease, t = 0.75 gives in(0.5)
  // = 0.25 and so 1 - 0.125 = 0.875.
  return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

float InPower(float t, int power) {
  float result = 1.0f;
  for (int i = 0; i < power; ++i) result *= t;
  return result;
}

float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }

// Order must follow the Ease enum exactly. Too few names would still compile and leave empty
// entries at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Unset",     "Linear",     "InSine",      "OutSine",   "InOutSine",  "InQuad",
    "OutQuad",   "InOutQuad",  "InCubic",     "OutCubic",  "InOutCubic", "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",     "OutQuint",  "InOutQuint", "InExpo",
    "OutExpo",   "InOutExpo",  "InCirc",      "OutCirc",   "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",   "OutBack",   "InOutBack",  "InBounce",
    "OutBounce", "InOutBounce",
};

}  // namespace

// t is not clamped here; Linear, for one, hands a value outside [0, 1] straight back.
float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Unset: return Evaluate(kDefaultEase, t);
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOut(t, [](float x) { return InPower(x, 2); });
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return InPower(x, 3); });
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return InPower(x, 4); });
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return InPower(x, 5); });
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); });
    // The max keeps a t slightly above 1 from giving the square root of a negative number, which
    // is NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
      return InOut(t, [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); });
    case Ease::InElastic: return InElastic(t, kElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return InOut(t, [](float x) { return InElastic(x, kElasticInOutPeriod); });
    // Negative until t = 1.70158 / 2.70158, about 0.63: the value first pulls back behind its
    // start.
    case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) {
        return x * x * ((kBackInOutOvershoot + 1.0f) * x - kBackInOutOvershoot);
      });
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  // Reached by numbers outside the enum, such as a bad cast from content; they ease linearly.
  return t;
}

// Matching is exact, including case. "Unset" is in the table, so it yields Ease::Unset and not an
// empty result.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const int index = static_cast<int>(ease);
  if (index < 0 || index >= kEaseCount) return "Unset";
  return kNames[index];
}

}  // namespace engine
