#pragma once
// Owns every tween and steps them once a frame. The default manager attaches
// itself to the current Runtime's tween stage the first time a tween is made
// under it, and drops its tweens when that runtime is destroyed. Tests and
// tools may drive a manager of their own with Update().

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Runtime;
struct TweenData;
class TweenTrack;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The process-wide manager that the free helpers (TweenFloat, ...) use.
  static TweenManager& Default();

  // Steps every playing tween by the frame's game time (or real time for
  // unscaled tweens). Allocation-free.
  void Update(float deltaTime, float unscaledDeltaTime);
  // Registers Update at the runtime's tween stage (once per runtime).
  void Attach(Runtime& runtime);
  void Detach();

  // Value tweens through a getter and a setter.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
  Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
  Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration);
  // Turns to the given euler angles (degrees), each axis the shorter way.
  Tween ToEuler(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 endEuler,
                float duration);
  // Turns to the rotation along the shorter arc.
  // The alpha of a colour, the other channels left as they are.
  Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);
  Tween ToRotation(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end,
                   float duration);
  // A tween over any track (for value kinds of other layers).
  Tween Make(std::unique_ptr<TweenTrack> track, float duration);
  // Runs `callback` after `delay` seconds.
  Tween DelayedCall(float delay, std::function<void()> callback);
  Sequence NewSequence();

  // By tag, target or all; return how many tweens were killed/completed.
  int Kill(std::string_view id, bool complete = false);
  int KillTarget(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  // Pauses (or plays again) the tweens tagged `id`; returns how many.
  int SetPlaying(std::string_view id, bool playing);
  // Kills every tween without completing and without kill callbacks.
  void DropAll();
  int Complete(std::string_view id);
  int Restart(std::string_view id, bool includeDelay = true);
  bool IsTweening(std::string_view id) const;
  bool IsTweeningTarget(const void* target) const;
  // Tweens not inside a sequence that are alive.
  int ActiveCount() const;

  // Grows the slot pool so that `count` tweens exist without allocating.
  void Reserve(int count);

  // Used by the handles.
  TweenData* Resolve(uint32_t slot, uint32_t generation) const;
  void Kill(TweenData& tween, bool complete);
  void Complete(TweenData& tween);
  void Goto(TweenData& tween, float time, bool callbacks);
  void Rewind(TweenData& tween, bool includeDelay);
  void MakeFrom(TweenData& tween, bool setImmediately);
  bool CanJoin(const TweenData& sequence, const TweenData& part) const;
  bool AddToSequence(TweenData& sequence, TweenData& part, float atTime);
  void AddCallbackToSequence(TweenData& sequence, float atTime, std::function<void()> callback);
  void ShiftSequence(TweenData& sequence, float seconds);

 private:
  struct Attachment;

  TweenData& Acquire();
  void Release(TweenData& tween);
  void ReleasePending();
  void StepRoot(TweenData& tween, float deltaTime);
  void Startup(TweenData& tween);
  void Advance(TweenData& tween, float seconds, bool callbacks);
  void ApplyLoopPosition(TweenData& tween, bool callbacks);
  void ApplySpan(TweenData& sequence, float from, float to, bool callbacks);
  void RewindParts(TweenData& sequence);
  void BeginNextLoop(TweenData& tween);
  void EnsureAttached();

  // Tracks of finished tweens, one list per engine track type, so that a
  // new tween reuses one instead of allocating it.
  enum TrackKind { kFloatTrack, kVec2Track, kVec3Track, kVec4Track, kEulerTrack, kRotationTrack, kAlphaTrack, kTrackKinds };
  template <class Track, class... Args>
  Tween MakeWithTrack(TrackKind kind, float duration, Args&&... args);

  std::vector<std::unique_ptr<TweenTrack>> spareTracks_[kTrackKinds];
  std::vector<std::unique_ptr<TweenData>> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<TweenData*> roots_;
  std::vector<TweenData*> pendingRelease_;
  int busy_ = 0;  // > 0 while tweens are being stepped or jumped
  bool autoAttach_ = false;
  Runtime* attached_ = nullptr;
  int systemId_ = 0;
};

}  // namespace engine
