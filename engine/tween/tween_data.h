#pragma once
// The state of one tween or sequence, kept by the TweenManager in reusable
// slots. Game code goes through Tween and Sequence handles instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

// What a tween drives: reads the start value when the tween starts playing
// and writes the value for an eased progress.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual void CaptureStart() = 0;
  // Turns the end value into start + end.
  virtual void MakeRelative() = 0;
  // Plays from the end value to the start value instead.
  virtual void SwapEnds() = 0;
  virtual void Apply(float easedProgress) = 0;
  // Lets go of what the getter and setter hold, before the track is kept for reuse.
  virtual void Unbind() {}
};

struct SequenceItem {
  float start = 0.0f;
  float end = 0.0f;
  TweenData* tween = nullptr;      // null for a callback
  std::function<void()> callback;  // set for a callback
};

struct TweenData {
  uint32_t slot = 0;
  uint32_t generation = 1;
  bool inUse = false;
  bool killed = false;
  bool isSequence = false;
  TweenData* parent = nullptr;  // the sequence that holds this part

  // Timing. `loopPosition` lies in [0, duration] within loop `loopIndex`;
  // the delay is waited once before the first loop.
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsedDelay = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  int loopIndex = 0;
  int completedLoops = 0;
  float loopPosition = 0.0f;

  bool playing = true;
  bool complete = false;
  bool started = false;      // the start callback ran
  bool startupDone = false;  // start values were read
  bool autoKill = true;
  bool unscaled = false;
  bool relative = false;
  bool fromSet = false;  // start and end were read and swapped at creation

  Ease ease = kDefaultEase;
  std::function<float(float)> customEase;

  std::string id;
  const void* target = nullptr;
  std::shared_ptr<bool> link;  // owner's life flag, when linked

  std::unique_ptr<TweenTrack> track;
  int trackKind = -1;  // which of the manager's spare-track lists takes it back; -1: none

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  // Sequences: parts sorted by start time, the playhead (in the sequence's
  // eased time) where values were last applied, and whether the callbacks
  // at the very start of the current loop have run.
  std::vector<SequenceItem> items;
  float lastInsertTime = 0.0f;
  float playhead = 0.0f;
  bool startEdgeDone = false;

  bool LinkDead() const { return link && !*link; }
  bool Endless() const { return loops < 0; }
  float FullPosition() const { return completedLoops * duration + loopPosition; }
  float TotalDuration() const;
  float EaseProgress(float t) const;
};

}  // namespace engine
