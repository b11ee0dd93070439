/*
 * Owns the tween slots and plays them. Creation takes a free slot, lists it in roots_ and returns
 * a handle with slot and generation. Each frame Update sends the roots through StepRoot, Advance
 * and ApplyLoopPosition, which writes to a track or, for a sequence, moves its parts through
 * ApplySpan and Goto. Killing only marks a tween: busy_ counts the operations in progress, and
 * ReleasePending recycles slots only when it is zero, so callbacks may create or kill tweens while
 * the lists are walked. Parts and loop counts must be settled before Startup.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_data.h"
#include "engine/tween/tween_tracks.h"

namespace engine {

float TweenData::TotalDuration() const {
  if (Endless()) return std::numeric_limits<float>::infinity();
  return duration * static_cast<float>(loops);
}

// A custom ease wins over the enum one.
float TweenData::EaseProgress(float t) const { return customEase ? customEase(t) : Evaluate(ease, t); }

// Lives inside the runtime's system entry; when the runtime goes away with its
// systems, the manager learns that it is no longer attached, and the tweens of
// that runtime's world go with it (their closures may point into it).
struct TweenManager::Attachment {
  TweenManager* manager;
  Runtime* runtime;
  ~Attachment() {
    // Holds only when the runtime goes away by itself. Detach and Attach clear attached_ first, so
    // moving to another runtime keeps the tweens.
    if (manager->attached_ == runtime) {
      manager->attached_ = nullptr;
      manager->systemId_ = 0;
      manager->DropAll();
    }
  }
};

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() { Detach(); }

TweenManager& TweenManager::Default() {
  // Never destroyed: runtimes and objects with tweens may outlive static
  // destruction order.
  static TweenManager* manager = [] {
    auto* created = new TweenManager();
    // With this flag each new tween makes the manager follow the current runtime; a manager
    // without it has to be attached by hand.
    created->autoAttach_ = true;
    return created;
  }();
  return *manager;
}

void TweenManager::Attach(Runtime& runtime) {
  if (attached_ == &runtime) return;
  Detach();
  // The temporary Attachment is destroyed at the end of this statement. Its destructor finds
  // attached_ still null and does nothing, which is why attached_ is set last; set earlier, it
  // would drop every tween.
  auto token = std::make_shared<Attachment>(Attachment{this, &runtime});
  systemId_ = runtime.AddSystem(FrameStage::Tweens, [this, token](Runtime& rt) {
    Update(rt.time().deltaTime, rt.time().unscaledDeltaTime);
  });
  attached_ = &runtime;
}

void TweenManager::Detach() {
  if (!attached_) return;
  Runtime* runtime = attached_;
  const int id = systemId_;
  // Cleared before RemoveSystem, because destroying the system's closure runs the Attachment's
  // destructor, which drops all tweens if it still finds this runtime attached.
  attached_ = nullptr;
  systemId_ = 0;
  runtime->RemoveSystem(id);
}

void TweenManager::EnsureAttached() {
  if (!autoAttach_) return;
  Runtime* current = Runtime::TryCurrent();
  if (current && current != attached_) Attach(*current);
}

// ---------------------------------------------------------------------------
// Slots

namespace {
constexpr size_t kSequencePartsReserved = 8;
}  // namespace

void TweenManager::Reserve(int count) {
  while (static_cast<int>(slots_.size()) < count) {
    // Each slot is its own allocation, so TweenData addresses hold while slots_ grows. roots_,
    // parent and the sequence items all keep raw pointers to them.
    auto data = std::make_unique<TweenData>();
    data->slot = static_cast<uint32_t>(slots_.size());
    // Any slot may come back as a sequence: room for a few parts up front,
    // so that building one in play does not grow its list.
    data->items.reserve(kSequencePartsReserved);
    freeSlots_.push_back(data->slot);
    slots_.push_back(std::move(data));
  }
  // The working lists get room for every slot at once, so playing and killing need not grow them.
  roots_.reserve(count);
  pendingRelease_.reserve(count);
  for (auto& spares : spareTracks_) spares.reserve(count);
}

TweenData& TweenManager::Acquire() {
  EnsureAttached();
  // Grown in large steps: a game's count of live tweens levels off after its
  // first minutes, and each step allocates.
  if (freeSlots_.empty()) Reserve(std::max(64, static_cast<int>(slots_.size()) * 2));
  const uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();
  TweenData& data = *slots_[slot];
  data.inUse = true;
  // May move the storage of roots_ in the middle of Update, so loops that run callbacks index it
  // instead of holding iterators.
  roots_.push_back(&data);
  return data;
}

// Recycles a slot together with a sequence's parts, nested ones included. Parts reach this only
// through their sequence, since Kill refuses them, so no slot is freed twice.
void TweenManager::Release(TweenData& tween) {
  for (SequenceItem& item : tween.items) {
    if (item.tween) Release(*item.tween);
  }
  // Tracks handed to Make directly keep kind -1 and are destroyed with the reset below instead of
  // being kept as spares.
  if (tween.track && tween.trackKind >= 0) {
    tween.track->Unbind();
    spareTracks_[tween.trackKind].push_back(std::move(tween.track));
  }
  // Keep the part list's storage so that a reused slot does not allocate.
  std::vector<SequenceItem> items = std::move(tween.items);
  items.clear();
  const uint32_t slot = tween.slot;
  // The raised generation is what makes old handles to this slot stop resolving.
  const uint32_t generation = tween.generation + 1;
  tween = TweenData();
  tween.slot = slot;
  tween.generation = generation;
  tween.items = std::move(items);
  freeSlots_.push_back(slot);
}

void TweenManager::ReleasePending() {
  // Comes before the releases: Release resets the killed and parent marks, and a pointer left in
  // roots_ would then look like a live root. Tweens that joined a sequence leave the list here
  // too.
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                              [](const TweenData* t) { return t->killed || t->parent; }),
               roots_.end());
  for (TweenData* tween : pendingRelease_) Release(*tween);
  pendingRelease_.clear();
}

TweenData* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  TweenData* data = slots_[slot].get();
  // A killed tween still resolves until it is released; Tween::data() filters it out.
  return (data->inUse && data->generation == generation) ? data : nullptr;
}

// ---------------------------------------------------------------------------
// Creation

Tween TweenManager::Make(std::unique_ptr<TweenTrack> track, float duration) {
  TweenData& data = Acquire();
  data.track = std::move(track);
  data.duration = std::max(0.0f, duration);
  return Tween(this, data.slot, data.generation);
}

template <class Track, class... Args>
Tween TweenManager::MakeWithTrack(TrackKind kind, float duration, Args&&... args) {
  // Takes a finished track of the same kind if there is one and assigns a new one over it. The
  // cast relies on each list holding a single track type, so a kind must always be paired with the
  // same Track.
  std::vector<std::unique_ptr<TweenTrack>>& spares = spareTracks_[kind];
  std::unique_ptr<TweenTrack> track;
  if (spares.empty()) {
    track = std::make_unique<Track>(std::forward<Args>(args)...);
  } else {
    track = std::move(spares.back());
    spares.pop_back();
    *static_cast<Track*>(track.get()) = Track(std::forward<Args>(args)...);
  }
  Tween tween = Make(std::move(track), duration);
  tween.data()->trackKind = kind;
  return tween;
}

// The manager asks the track for its start value when the tween first plays or when From is
// called, not here, so changes made during the delay still count.
Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
  return MakeWithTrack<ValueTrack<float>>(kFloatTrack, duration, std::move(getter), std::move(setter), end);
}

Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                       float duration) {
  return MakeWithTrack<ValueTrack<Vec2>>(kVec2Track, duration, std::move(getter), std::move(setter), end);
}

Tween TweenManager::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                       float duration) {
  return MakeWithTrack<ValueTrack<Vec3>>(kVec3Track, duration, std::move(getter), std::move(setter), end);
}

Tween TweenManager::To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end,
                       float duration) {
  return MakeWithTrack<ValueTrack<Vec4>>(kVec4Track, duration, std::move(getter), std::move(setter), end);
}

Tween TweenManager::ToEuler(std::function<Quat()> getter, std::function<void(Quat)> setter,
                            Vec3 endEuler, float duration) {
  return MakeWithTrack<EulerTrack>(kEulerTrack, duration, std::move(getter), std::move(setter), endEuler);
}

Tween TweenManager::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                            float endAlpha, float duration) {
  return MakeWithTrack<AlphaTrack>(kAlphaTrack, duration, std::move(getter), std::move(setter), endAlpha);
}

Tween TweenManager::ToRotation(std::function<Quat()> getter, std::function<void(Quat)> setter,
                               Quat end, float duration) {
  return MakeWithTrack<RotationTrack>(kRotationTrack, duration, std::move(getter), std::move(setter), end);
}

// A tween without track or length: once the delay is over, the first Advance completes it and runs
// the callback. Setting OnComplete on the returned handle replaces that callback, and killing the
// tween early drops it.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
  Tween tween = Make(nullptr, 0.0f);
  TweenData* data = tween.data();
  data->delay = std::max(0.0f, delay);
  data->onComplete = std::move(callback);
  return tween;
}

Sequence TweenManager::NewSequence() {
  TweenData& data = Acquire();
  data.isSequence = true;
  // The default out-quad would bend the timeline and with it the timing of every part.
  data.ease = Ease::Linear;
  return Sequence(this, data.slot, data.generation);
}

void TweenManager::MakeFrom(TweenData& tween, bool setImmediately) {
  if (!tween.track || tween.startupDone || tween.fromSet || tween.LinkDead()) return;
  // The order matters: a value now at 5 with a relative end of 2 first gets the end 7, and after
  // the swap plays from 7 to 5.
  tween.track->CaptureStart();
  if (tween.relative) tween.track->MakeRelative();
  tween.track->SwapEnds();
  // Tells Startup not to read the start again; after the immediate jump it would capture the wrong
  // value.
  tween.fromSet = true;
  if (setImmediately) tween.track->Apply(tween.EaseProgress(0.0f));
}

// ---------------------------------------------------------------------------
// Sequences

bool TweenManager::CanJoin(const TweenData& sequence, const TweenData& part) const {
  if (sequence.startupDone) {
    Log::Warning("Tween: parts cannot be added to a sequence that has started playing");
    return false;
  }
  // The part may come from another manager, so its slot number is range-checked and its address
  // compared before it is accepted.
  const bool ours = part.slot < slots_.size() && slots_[part.slot].get() == &part;
  if (!ours || &part == &sequence || part.parent || part.killed || part.startupDone ||
      part.elapsedDelay > 0.0f) {
    Log::Warning("Tween: only a fresh tween can become part of a sequence");
    return false;
  }
  return true;
}

bool TweenManager::AddToSequence(TweenData& sequence, TweenData& part, float atTime) {
  if (!CanJoin(sequence, part)) return false;
  part.parent = &sequence;
  // The delay moves into the timeline: inserted at 1 with a delay of 0.5, the part starts at 1.5.
  // It is then zeroed so that it does not count twice.
  const float start = std::max(0.0f, atTime) + part.delay;
  part.delay = 0.0f;
  part.elapsedDelay = 0.0f;
  // Settled before the end time is computed, as an endless part would have an infinite one. An
  // endless 2 s part placed at 1 takes up 1 to 3.
  if (part.Endless() || part.duration <= 0.0f) part.loops = std::max(1, part.Endless() ? 1 : part.loops);
  // The part has to outlive its own completion, because the sequence may rewind it or loop over it
  // again.
  part.autoKill = false;
  part.playing = true;

  SequenceItem item;
  item.start = start;
  item.end = start + part.TotalDuration();
  item.tween = &part;
  // Keeps items sorted by start; among equal starts the one added later goes behind.
  const auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                                   [](float t, const SequenceItem& i) { return t < i.start; });
  sequence.items.insert(at, std::move(item));
  sequence.lastInsertTime = start;
  sequence.duration = std::max(sequence.duration, start + part.TotalDuration());
  return true;
}

void TweenManager::AddCallbackToSequence(TweenData& sequence, float atTime,
                                         std::function<void()> callback) {
  if (sequence.startupDone) {
    Log::Warning("Tween: callbacks cannot be added to a sequence that has started playing");
    return;
  }
  SequenceItem item;
  item.start = item.end = std::max(0.0f, atTime);
  item.callback = std::move(callback);
  const auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                                   [](float t, const SequenceItem& i) { return t < i.start; });
  // A callback beyond the end lengthens the sequence. lastInsertTime is left alone, so Join still
  // lines up with the last tween.
  sequence.duration = std::max(sequence.duration, item.start);
  sequence.items.insert(at, std::move(item));
}

void TweenManager::ShiftSequence(TweenData& sequence, float seconds) {
  if (sequence.startupDone || seconds <= 0.0f) return;
  // All items move by the same amount, so they stay sorted. lastInsertTime moves along to keep
  // Join at the same part.
  for (SequenceItem& item : sequence.items) {
    item.start += seconds;
    item.end += seconds;
  }
  sequence.duration += seconds;
  sequence.lastInsertTime += seconds;
}

// ---------------------------------------------------------------------------
// Playing

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // While this is above zero nothing is erased from roots_, so the indices below stay valid even
  // when callbacks kill tweens.
  ++busy_;
  // Tweens made by callbacks during this pass first play next frame.
  const size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenData& tween = *roots_[i];
    try {
      StepRoot(tween, tween.unscaled ? unscaledDeltaTime : deltaTime);
    } catch (...) {
      // A callback threw: that tween ends (without its kill callback, which
      // belongs to the same owner), every other tween plays on.
      Log::Error("Tween callback threw: " + CurrentExceptionText() + "; the tween was killed");
      tween.onKill = nullptr;
      if (!tween.killed) Kill(tween, false);
    }
  }
  --busy_;
  if (busy_ == 0) ReleasePending();
}

void TweenManager::StepRoot(TweenData& tween, float deltaTime) {
  if (tween.killed || tween.parent) return;
  // Paused or kept after completing, it dies with its owner all the same:
  // nothing would ever play it again.
  if (tween.LinkDead()) {
    // The owner is gone: no callbacks, they may reach into it.
    tween.onKill = nullptr;
    Kill(tween, false);
    return;
  }
  if (!tween.playing || tween.complete) return;
  if (tween.elapsedDelay < tween.delay) {
    tween.elapsedDelay += deltaTime;
    if (tween.elapsedDelay < tween.delay) return;
    // Time left over after the delay is played at once: with a delay of 1, 0.9 waited and a frame
    // of 0.25, the tween starts 0.15 in.
    deltaTime = tween.elapsedDelay - tween.delay;
    tween.elapsedDelay = tween.delay;
  }
  if (!tween.started) {
    // Set before the call so that the callback runs once even if it completes the tween itself.
    // Start values are read after it, in Advance, so it may still set the value to start from.
    tween.started = true;
    if (tween.onStart) tween.onStart();
    if (tween.killed) return;
  }
  Advance(tween, deltaTime, true);
  if (tween.killed) return;
  if (tween.onUpdate) tween.onUpdate();
  // Tested last and against the current flag: a completion or update callback that restarts the
  // tween has cleared complete, and the tween lives on.
  if (tween.complete && tween.autoKill && !tween.killed) Kill(tween, false);
}

// Runs once, just before the first movement. A sequence does not start its parts here; each reads
// its start when the playhead reaches it, so successive parts on one value continue from each
// other.
void TweenManager::Startup(TweenData& tween) {
  tween.startupDone = true;
  // Without this an endless tween of zero length would never leave the loop in Advance, as each
  // round uses up no time.
  if (tween.duration <= 0.0f) tween.loops = 1;
  if (tween.track && !tween.LinkDead() && !tween.fromSet) {
    tween.track->CaptureStart();
    if (tween.relative) tween.track->MakeRelative();
  }
}

// Plays forward by the given time, across as many loops as it covers. With a length of 1, position
// 0.9 and 0.3 to play, it applies the end of the loop, begins the next and stops at 0.2. The
// killed flag is read again after each callback, since any of them may end the tween.
void TweenManager::Advance(TweenData& tween, float seconds, bool callbacks) {
  if (!tween.startupDone) Startup(tween);
  if (tween.complete) return;
  float remaining = std::max(0.0f, seconds);
  for (;;) {
    const float step = std::min(remaining, tween.duration - tween.loopPosition);
    tween.loopPosition += step;
    remaining -= step;
    ApplyLoopPosition(tween, callbacks);
    if (tween.killed || tween.loopPosition < tween.duration) return;

    ++tween.completedLoops;
    if (callbacks && tween.onStepComplete) {
      tween.onStepComplete();
      if (tween.killed) return;
    }
    if (!tween.Endless() && tween.completedLoops >= tween.loops) {
      // Set before the callback, so that IsComplete is already true inside it.
      tween.complete = true;
      if (callbacks && tween.onComplete) tween.onComplete();
      return;
    }
    BeginNextLoop(tween);
  }
}

void TweenManager::BeginNextLoop(TweenData& tween) {
  ++tween.loopIndex;
  tween.loopPosition = 0.0f;
  // Puts the parts back to their start values for the new pass. A yoyo sequence skips this, as its
  // playhead turns round where it stands.
  if (tween.isSequence && tween.loopType == LoopType::Restart) RewindParts(tween);
  // Callbacks at time 0 are due again in the new loop.
  tween.startEdgeDone = false;
}

void TweenManager::ApplyLoopPosition(TweenData& tween, bool callbacks) {
  // Odd loops of a yoyo run the same curve in reverse: with InQuad, a quarter into such a loop
  // gives 1 - 0.25 = 0.75 and the eased value 0.5625.
  const bool backwards = tween.loopType == LoopType::Yoyo && (tween.loopIndex % 2) == 1;
  // A zero length counts as finished, which avoids dividing 0 by 0 and writes the end value.
  const float progress = tween.duration > 0.0f ? tween.loopPosition / tween.duration : 1.0f;
  const float directed = backwards ? 1.0f - progress : progress;
  if (!tween.isSequence) {
    if (tween.track && !tween.LinkDead()) tween.track->Apply(tween.EaseProgress(directed));
    return;
  }
  const float playhead = tween.EaseProgress(directed) * tween.duration;
  // Callbacks of the sequence stay silent on the way back. An ease that overshoots can also move
  // the playhead backwards within a forward loop.
  ApplySpan(tween, tween.playhead, playhead, callbacks && !backwards);
  if (!tween.killed) tween.playhead = playhead;
}

// Moves the parts from one playhead time to another. Forward, a callback runs if it lies after
// from and up to to, so one at 1.0 runs in the span 0.5 to 1.0 and not again in 1.0 to 1.5.
void TweenManager::ApplySpan(TweenData& sequence, float from, float to, bool callbacks) {
  if (sequence.LinkDead()) return;
  if (to >= from) {
    // Callbacks placed exactly at the loop's start run on its first span.
    const bool includeStart = !sequence.startEdgeDone;
    sequence.startEdgeDone = true;
    for (size_t i = 0; i < sequence.items.size(); ++i) {
      SequenceItem& item = sequence.items[i];
      if (!item.tween) {
        const bool crossed = item.start > from || (includeStart && item.start == from);
        if (callbacks && crossed && item.start <= to) {
          item.callback();
          if (sequence.killed) return;
        }
        continue;
      }
      // A part whose end was jumped over in a long frame still passes this test, and Goto clamps
      // it to its final value.
      if (item.start > to || item.end < from) continue;
      Goto(*item.tween, to - item.start, callbacks);
      if (sequence.killed) return;
    }
    return;
  }
  // Backwards in reverse order, so that where parts share a value the earliest one writes last.
  // With A going 0 to 1 and then B 1 to 2, a rewind leaves 1 from B first and then 0 from A.
  for (size_t i = sequence.items.size(); i-- > 0;) {
    SequenceItem& item = sequence.items[i];
    // A part that has not started has written nothing, and moving it would make it read its start
    // value too early.
    if (!item.tween || !item.tween->startupDone) continue;
    if (item.start > from || item.end < to) continue;
    Goto(*item.tween, to - item.start, false);
  }
}

void TweenManager::RewindParts(TweenData& sequence) {
  ApplySpan(sequence, sequence.playhead, 0.0f, false);
  sequence.playhead = 0.0f;
  // Reset after the call, since ApplySpan can set it.
  sequence.startEdgeDone = false;
}

// Jumps to a time counted over all loops. Going back means resetting to the first loop and
// replaying silently: with a length of 1, going from 2.5 to 1.2 ends with one completed loop and
// position 0.2. Going forward plays the difference.
void TweenManager::Goto(TweenData& tween, float time, bool callbacks) {
  ++busy_;
  // Comes before the clamp because it may cut the loop count, which the total length depends on.
  if (!tween.startupDone) Startup(tween);
  const float target = std::clamp(time, 0.0f, tween.TotalDuration());
  const float current = tween.FullPosition();
  if (target < current) {
    if (tween.isSequence) RewindParts(tween);
    tween.loopIndex = 0;
    tween.completedLoops = 0;
    tween.loopPosition = 0.0f;
    tween.complete = false;
    Advance(tween, target, false);
  } else {
    Advance(tween, target - current, callbacks);
  }
  // StepRoot skips parts, so their update callback runs here, also on silent or backward moves.
  if (tween.parent && tween.onUpdate && !tween.killed) tween.onUpdate();
  --busy_;
  if (busy_ == 0) ReleasePending();
}

void TweenManager::Rewind(TweenData& tween, bool includeDelay) {
  if (tween.parent || tween.killed) return;
  // Before startup no start value is known and nothing has been written, so there is nothing to
  // put back.
  if (tween.startupDone) Goto(tween, 0.0f, false);
  // Needed for tweens of zero length: their target and current time are both 0, so Goto takes its
  // forward path and leaves the flag set.
  tween.complete = false;
  tween.elapsedDelay = includeDelay ? 0.0f : tween.delay;
  tween.playing = false;
}

void TweenManager::Complete(TweenData& tween) {
  if (tween.parent || tween.killed || tween.complete) return;
  ++busy_;
  tween.elapsedDelay = tween.delay;
  if (!tween.started) {
    tween.started = true;
    if (tween.onStart) tween.onStart();
  }
  if (!tween.killed) {
    if (!tween.startupDone) Startup(tween);
    // An endless tween completes at the end of the loop it is in.
    if (tween.Endless()) tween.loops = tween.loopIndex + 1;
    Advance(tween, tween.TotalDuration() - tween.FullPosition(), true);
    if (!tween.killed && tween.autoKill) Kill(tween, false);
  }
  --busy_;
  if (busy_ == 0) ReleasePending();
}

void TweenManager::Kill(TweenData& tween, bool complete) {
  if (tween.killed) return;
  if (tween.parent) {
    Log::Warning("Tween: a part of a sequence is killed with its sequence");
    return;
  }
  // Keeps the slot from being recycled when Complete already kills the tween. A recycled slot
  // reads as not killed, and the test below would then kill it a second time.
  ++busy_;
  if (complete) Complete(tween);
  if (!tween.killed) {
    // Marked before the callback, so that killing the tween again from inside it does nothing.
    tween.killed = true;
    if (tween.onKill) tween.onKill();
    pendingRelease_.push_back(&tween);
  }
  --busy_;
  if (busy_ == 0) ReleasePending();
}

// ---------------------------------------------------------------------------
// By tag

int TweenManager::Kill(std::string_view id, bool complete) {
  int count = 0;
  ++busy_;
  // The size is read on each pass, so tweens that a kill callback creates under the same id are
  // caught too.
  for (size_t i = 0; i < roots_.size(); ++i) {
    TweenData& tween = *roots_[i];
    if (tween.killed || tween.parent || tween.id != id) continue;
    Kill(tween, complete);
    ++count;
  }
  --busy_;
  if (busy_ == 0) ReleasePending();
  return count;
}

int TweenManager::SetPlaying(std::string_view id, bool playing) {
  int count = 0;
  for (const auto& root : roots_) {
    if (root->killed || root->parent || root->id != id) continue;
    // Completed tweens that are kept alive count as well, though this flag alone does not make
    // them play.
    root->playing = playing;
    ++count;
  }
  return count;
}

int TweenManager::KillTarget(const void* target, bool complete) {
  // Tweens without a target hold null, so a null argument would otherwise match all of them.
  if (!target) return 0;
  int count = 0;
  ++busy_;
  for (size_t i = 0; i < roots_.size(); ++i) {
    TweenData& tween = *roots_[i];
    if (tween.killed || tween.parent || tween.target != target) continue;
    Kill(tween, complete);
    ++count;
  }
  --busy_;
  if (busy_ == 0) ReleasePending();
  return count;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  ++busy_;
  for (size_t i = 0; i < roots_.size(); ++i) {
    TweenData& tween = *roots_[i];
    if (tween.killed || tween.parent) continue;
    Kill(tween, complete);
    ++count;
  }
  --busy_;
  if (busy_ == 0) ReleasePending();
  return count;
}

void TweenManager::DropAll() {
  ++busy_;
  for (TweenData* tween : roots_) {
    if (tween->killed || tween->parent) continue;
    // Kill callbacks may reach into the world that is going away. With none left to run, roots_
    // cannot grow during this loop.
    tween->onKill = nullptr;
    Kill(*tween, false);
  }
  --busy_;
  if (busy_ == 0) ReleasePending();
}

int TweenManager::Complete(std::string_view id) {
  int count = 0;
  ++busy_;
  for (size_t i = 0; i < roots_.size(); ++i) {
    TweenData& tween = *roots_[i];
    // Completed tweens are passed over, so the count covers only those this call had to finish.
    if (tween.killed || tween.parent || tween.complete || tween.id != id) continue;
    Complete(tween);
    ++count;
  }
  --busy_;
  if (busy_ == 0) ReleasePending();
  return count;
}

int TweenManager::Restart(std::string_view id, bool includeDelay) {
  int count = 0;
  for (size_t i = 0; i < roots_.size(); ++i) {
    TweenData& tween = *roots_[i];
    if (tween.killed || tween.parent || tween.id != id) continue;
    Rewind(tween, includeDelay);
    // Rewind leaves the tween paused. Completed tweens kept alive are started again as well.
    tween.playing = true;
    ++count;
  }
  return count;
}

// Also true for tweens that are paused, waiting out a delay or kept after completing. Parts do not
// count under their own id.
bool TweenManager::IsTweening(std::string_view id) const {
  return std::any_of(roots_.begin(), roots_.end(), [id](const TweenData* t) {
    return !t->killed && !t->parent && t->id == id;
  });
}

bool TweenManager::IsTweeningTarget(const void* target) const {
  return target && std::any_of(roots_.begin(), roots_.end(), [target](const TweenData* t) {
           return !t->killed && !t->parent && t->target == target;
         });
}

// A sequence counts as one. The filter is needed because killed and joined tweens stay in roots_
// until the next ReleasePending.
int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(roots_.begin(), roots_.end(), [](const TweenData* t) {
    return !t->killed && !t->parent;
  }));
}

}  // namespace engine
