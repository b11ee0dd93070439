#pragma once
// Handles to running tweens and sequences. A handle is a small value that
// reads as inactive once its tween has been killed (or has completed and
// auto-killed), so keeping one around after the tween ended is safe.
//
//   engine::Tween fade = engine::TweenFloat(getAlpha, setAlpha, 0.0f, 0.5f)
//                            .SetEase(engine::Ease::InQuad)
//                            .SetDelay(1.0f)
//                            .OnComplete([this] { Hide(); });
//   co_await fade;   // inside a routine: resumes once it completed or was killed

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace engine {

class TweenManager;
struct TweenData;

enum class LoopType {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop plays backwards
};

class Tween {
 public:
  Tween() = default;

  // Alive: created and not yet killed.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Part of a sequence (controlled by it, not on its own).
  bool IsNested() const;
  explicit operator bool() const { return IsActive(); }

  // One loop's length, or all loops' (infinite for endless loops); no delay.
  float Duration(bool includeLoops = true) const;
  // Time played since the start, without the delay.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  float Delay() const;

  // Settings. They belong before the tween starts playing (delay, loops,
  // relative); on an inactive handle they do nothing.
  Tween& SetEase(Ease ease);
  // A custom ease mapping [0, 1] to eased progress, e.g. a curve's Evaluate.
  Tween& SetEase(std::function<float(float)> ease);
  Tween& SetDelay(float seconds);
  // loops = -1 loops without end.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is read as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the given end value back to the value the target has now
  // (read at this call, after SetRelative); with setImmediately the target
  // jumps to the given value at once.
  Tween& From(bool setImmediately = true);
  // Tag for Kill/Complete by id. A reused slot keeps the id's storage.
  Tween& SetId(std::string_view id);
  // Object the tween works on, for KillTarget.
  Tween& SetTarget(const void* target);
  // The tween dies (killed without completing) once `owner` is destroyed,
  // paused or not, and never touches it afterwards.
  Tween& SetLink(const Object& owner);
  template <class T>
  Tween& SetLink(const Ref<T>& owner) {
    return SetLinkToken(owner.life_token());
  }
  // Real time instead of game time.
  Tween& SetUnscaled(bool unscaled = true);
  // With auto-kill off a completed tween stays alive and can be restarted.
  Tween& SetAutoKill(bool autoKill);

  Tween& OnStart(std::function<void()> callback);     // first play, after the delay
  Tween& OnUpdate(std::function<void()> callback);    // every step
  Tween& OnStepComplete(std::function<void()> callback);  // every loop's end
  Tween& OnComplete(std::function<void()> callback);  // the last loop's end
  Tween& OnKill(std::function<void()> callback);

  void Play();
  void Pause();
  // Paused while `held`, playing otherwise: for animations a pause window holds.
  void Hold(bool held);
  // Back to the start values and playing again; with includeDelay the delay
  // is waited again.
  void Restart(bool includeDelay = true);
  // Back to the start values, paused.
  void Rewind(bool includeDelay = true);
  // Jumps to `time` (loops included, delay excluded) without callbacks.
  void Goto(float time, bool andPlay = false);
  // Jumps to the end, runs the callbacks passed on the way (a sequence's
  // included) and the completion callback, and (with auto-kill) dies.
  void Complete();
  // Without completing the values stay where they stand and no completion
  // callback runs.
  void Kill(bool complete = false);

  // For routines: resumes once the tween has completed or was killed.
  WaitUntil WaitForCompletion() const;
  // Lets a routine write `co_await tween`.
  operator WaitUntil() const { return WaitForCompletion(); }

  bool operator==(const Tween& other) const {
    return manager_ == other.manager_ && slot_ == other.slot_ && generation_ == other.generation_;
  }

  // The live tween behind the handle, or null.
  TweenData* data() const;

 protected:
  friend class TweenManager;
  Tween(TweenManager* manager, uint32_t slot, uint32_t generation)
      : manager_(manager), slot_(slot), generation_(generation) {}
  Tween& SetLinkToken(const std::shared_ptr<bool>& life);

  TweenManager* manager_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks. Parts keep their own eases;
// the sequence's own ease (linear unless set) maps its time onto the parts.
// A part's delay becomes part of the timeline; its endless loops play once.
// Parts are added before the sequence first plays (the frame it was made).
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& tween);
  Sequence& Prepend(const Tween& tween);
  // At the start time of the tween appended, inserted or joined last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& PrependCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

 private:
  friend class TweenManager;
  Sequence(TweenManager* manager, uint32_t slot, uint32_t generation)
      : Tween(manager, slot, generation) {}
};

}  // namespace engine
