/*
 * Keeps keys sorted by time and interpolates between the two that surround a requested time. The
 * constructor sorts whatever it is given and AddKey inserts in place, so Evaluate can use a binary
 * search. Evaluate deals with the empty curve and the times outside the keys itself and leaves the
 * segment between two keys to EvaluateHermite.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 1) to (2, 5) the slope is 2. Equal times would divide by zero, so they get a flat
  // slope.
  const float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float EvaluateHermite(const Keyframe& from, const Keyframe& to, float time) {
  const float span = to.time - from.time;
  // Two keys at one time leave no segment to interpolate, so the later key wins and the division
  // below is avoided.
  if (span <= 0.0f) return to.value;
  // A step key: the value jumps at the next key instead of moving towards it.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

  const float u = (time - from.time) / span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  // Tangents are per unit of time while u runs from 0 to 1, hence the factor span. With flat
  // tangents from 0 to 10, u = 0.25 gives h01 = 0.15625 and so 1.5625.
  return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment starts one before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  // The two end checks above guarantee a key on either side, so next is neither begin nor end.
  return EvaluateHermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
  } else {
    at = keys_.insert(at, key);
  }
  return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::MoveKey(int index, const Keyframe& key) {
  // Taking the key out and adding it again keeps the time order, so its index may change.
  RemoveKey(index);
  AddKey(key);
}

float AnimationCurve::StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
float AnimationCurve::EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

void AnimationCurve::SetLinearTangents() {
  for (size_t i = 0; i < keys_.size(); ++i) {
    // The first key's in tangent and the last key's out tangent belong to no segment and stay as
    // they are.
    if (i > 0) {
      const Keyframe& prev = keys_[i - 1];
      const float span = keys_[i].time - prev.time;
      keys_[i].inTangent = span > 0.0f ? (keys_[i].value - prev.value) / span : 0.0f;
    }
    if (i + 1 < keys_.size()) {
      const Keyframe& next = keys_[i + 1];
      const float span = next.time - keys_[i].time;
      keys_[i].outTangent = span > 0.0f ? (next.value - keys_[i].value) / span : 0.0f;
    }
  }
}

void AnimationCurve::SortKeys() {
  // A stable sort keeps keys of equal time in the order given.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace engine
