#pragma once
// Tracks for the value kinds the engine tweens: plain values (float and
// vectors, start + (end - start) * p), euler turns the shorter way per axis,
// and rotations along the shorter arc.

#include <functional>
#include <utility>

#include "engine/math/math.h"
#include "engine/tween/tween_data.h"

namespace engine {

template <class V>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<V()> getter, std::function<void(V)> setter, V end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void CaptureStart() override { start_ = getter_(); }
  void MakeRelative() override { end_ = start_ + end_; }
  void SwapEnds() override { std::swap(start_, end_); }
  void Apply(float p) override { setter_(start_ + (end_ - start_) * p); }
  void Unbind() override {
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  std::function<V()> getter_;
  std::function<void(V)> setter_;
  V start_{};
  V end_;
};

// The alpha of a colour, read and written through the whole colour (the
// other channels as they stand at each step).
class AlphaTrack final : public TweenTrack {
 public:
  AlphaTrack(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(endAlpha) {}

  void CaptureStart() override { start_ = getter_().a; }
  void MakeRelative() override { end_ = start_ + end_; }
  void SwapEnds() override { std::swap(start_, end_); }
  void Apply(float p) override {
    Color color = getter_();
    color.a = start_ + (end_ - start_) * p;
    setter_(color);
  }
  void Unbind() override {
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  std::function<Color()> getter_;
  std::function<void(Color)> setter_;
  float start_ = 0.0f;
  float end_;
};

class EulerTrack final : public TweenTrack {
 public:
  EulerTrack(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 endEuler)
      : getter_(std::move(getter)), setter_(std::move(setter)), endEuler_(endEuler) {}

  void CaptureStart() override {
    startEuler_ = math::EulerAngles(getter_());
    for (int axis = 0; axis < 3; ++axis) {
      turn_[axis] = math::DeltaAngle(startEuler_[axis], endEuler_[axis]);
    }
  }
  // A relative turn is taken as given, so it may go more than half round.
  void MakeRelative() override { turn_ = endEuler_; }
  void SwapEnds() override {
    startEuler_ += turn_;
    turn_ = -turn_;
  }
  void Apply(float p) override { setter_(math::Euler(startEuler_ + turn_ * p)); }
  void Unbind() override {
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  std::function<Quat()> getter_;
  std::function<void(Quat)> setter_;
  Vec3 endEuler_;
  Vec3 startEuler_{0.0f};
  Vec3 turn_{0.0f};
};

class RotationTrack final : public TweenTrack {
 public:
  RotationTrack(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void CaptureStart() override {
    start_ = getter_();
    TakeShorterArc();
  }
  void MakeRelative() override {
    end_ = start_ * end_;
    TakeShorterArc();
  }
  void SwapEnds() override { std::swap(start_, end_); }
  void Apply(float p) override { setter_(glm::normalize(glm::slerp(start_, end_, p))); }
  void Unbind() override {
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  void TakeShorterArc() {
    if (glm::dot(start_, end_) < 0.0f) end_ = -end_;
  }
  std::function<Quat()> getter_;
  std::function<void(Quat)> setter_;
  Quat start_{1.0f, 0.0f, 0.0f, 0.0f};
  Quat end_;
};

}  // namespace engine
