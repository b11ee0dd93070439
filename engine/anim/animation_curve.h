#pragma once
// Key-framed float curves: keys with time, value and in/out tangents, cubic
// Hermite between neighbouring keys, held at the end values outside them.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per unit of time) arriving at and leaving the key. An
  // infinite out tangent holds the key's value up to the next key (a step).
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1), tangents equal to its slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: an ease-in-ease-out from v0 to v1.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Value at `time`; an empty curve reads 0.
  float Evaluate(float time) const;

  // Inserts the key in time order; a key at an existing time replaces it.
  // Returns the key's index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);
  void RemoveKey(int index);
  void MoveKey(int index, const Keyframe& key);
  void ClearKeys() { keys_.clear(); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[index]; }

  // Time of the first and the last key (0 for an empty curve).
  float StartTime() const;
  float EndTime() const;

  // Sets the tangents of every key so that each segment is a straight line.
  void SetLinearTangents();

 private:
  void SortKeys();
  std::vector<Keyframe> keys_;
};

// The cubic Hermite segment between two keys, evaluated at `time`.
float EvaluateHermite(const Keyframe& from, const Keyframe& to, float time);

}  // namespace engine
