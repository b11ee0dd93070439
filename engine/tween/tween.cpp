/*
 * Forwards handle calls to the live TweenData behind them. Each method first resolves its slot and
 * generation through data() and does nothing, or returns a neutral value, when that gives null.
 * Simple settings are written straight into the data, while anything that moves time, ends a tween
 * or edits a timeline goes to the TweenManager. Parts of a sequence refuse the calls that would
 * move them on their own, and timing settings are refused once start values have been read,
 * because the sequence's layout and the loop arithmetic rely on them.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/tween_data.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// A killed tween keeps its slot until the manager releases it, so the killed flag is tested as
// well; the handle already reads as inactive inside the kill callback.
TweenData* Tween::data() const {
  if (!manager_) return nullptr;
  TweenData* data = manager_->Resolve(slot_, generation_);
  return (data && !data->killed) ? data : nullptr;
}

bool Tween::IsActive() const { return data() != nullptr; }

// Also true while the delay is still being waited.
bool Tween::IsPlaying() const {
  const TweenData* d = data();
  return d && d->playing && !d->complete;
}

bool Tween::IsComplete() const {
  const TweenData* d = data();
  return d && d->complete;
}

bool Tween::IsNested() const {
  const TweenData* d = data();
  return d && d->parent;
}

float Tween::Duration(bool includeLoops) const {
  const TweenData* d = data();
  if (!d) return 0.0f;
  return includeLoops ? d->TotalDuration() : d->duration;
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenData* d = data();
  if (!d) return 0.0f;
  return includeLoops ? d->FullPosition() : d->loopPosition;
}

int Tween::CompletedLoops() const {
  const TweenData* d = data();
  return d ? d->completedLoops : 0;
}

float Tween::Delay() const {
  const TweenData* d = data();
  return d ? d->delay : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenData* d = data()) {
    // Unset becomes out-quad here even on a sequence, which otherwise starts out linear.
    d->ease = ease == Ease::Unset ? kDefaultEase : ease;
    // EaseProgress prefers a custom ease, so a leftover one would hide the ease just chosen.
    d->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
  // An empty function brings the enum ease back into effect.
  if (TweenData* d = data()) d->customEase = std::move(ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenData* d = data();
  // A part's delay has already been folded into its start time in the sequence, so a later change
  // could not take effect there. On a root it may still change while the delay is running.
  if (d && !d->parent && !d->startupDone) d->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenData* d = data();
  if (d && !d->parent && !d->startupDone) {
    // Any negative count means endless, and 0 is raised to 1.
    d->loops = loops < 0 ? -1 : std::max(1, loops);
    d->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenData* d = data();
  // After From this changes nothing, since the flag was already applied when the ends were
  // swapped.
  if (d && !d->startupDone) d->relative = relative;
  return *this;
}

Tween& Tween::From(bool setImmediately) {
  if (TweenData* d = data()) manager_->MakeFrom(*d, setImmediately);
  return *this;
}

Tween& Tween::SetId(std::string_view id) {
  if (TweenData* d = data()) d->id.assign(id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenData* d = data()) d->target = target;
  return *this;
}

Tween& Tween::SetLink(const Object& owner) { return SetLinkToken(owner.life()); }

Tween& Tween::SetLinkToken(const std::shared_ptr<bool>& life) {
  if (TweenData* d = data()) d->link = life;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenData* d = data()) d->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  TweenData* d = data();
  if (d && !d->parent) d->autoKill = autoKill;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (TweenData* d = data()) d->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenData* d = data()) d->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenData* d = data()) d->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenData* d = data()) d->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenData* d = data()) d->onKill = std::move(callback);
  return *this;
}

void Tween::Play() {
  TweenData* d = data();
  // A completed tween is not revived by this: stepping skips it until Restart or Rewind clears its
  // complete flag.
  if (d && !d->parent) d->playing = true;
}

void Tween::Pause() {
  TweenData* d = data();
  if (d && !d->parent) d->playing = false;
}

void Tween::Hold(bool held) { held ? Pause() : Play(); }

void Tween::Restart(bool includeDelay) {
  TweenData* d = data();
  if (!d || d->parent) return;
  manager_->Rewind(*d, includeDelay);
  // Set after the rewind, which leaves the tween paused. The start callback does not run a second
  // time.
  d->playing = true;
}

void Tween::Rewind(bool includeDelay) {
  if (TweenData* d = data()) manager_->Rewind(*d, includeDelay);
}

void Tween::Goto(float time, bool andPlay) {
  TweenData* d = data();
  if (!d || d->parent) return;
  // Marks the delay as waited; otherwise the next frames would still sit it out before moving on
  // from the new position. Without andPlay the playing flag stays as it was.
  d->elapsedDelay = d->delay;
  manager_->Goto(*d, time, false);
  if (andPlay) d->playing = true;
}

void Tween::Complete() {
  if (TweenData* d = data()) manager_->Complete(*d);
}

void Tween::Kill(bool complete) {
  if (TweenData* d = data()) manager_->Kill(*d, complete);
}

WaitUntil Tween::WaitForCompletion() const {
  // The routine holds its own copy of the handle, so the wait outlives the original. A killed or
  // auto-killed tween ends it through IsActive, one kept alive through IsComplete.
  const Tween tween = *this;
  return WaitUntil([tween] { return !tween.IsActive() || tween.IsComplete(); });
}

// ---------------------------------------------------------------------------

Sequence& Sequence::Append(const Tween& tween) {
  TweenData* self = data();
  TweenData* part = tween.data();
  // The end includes intervals: after a 1 s tween and AppendInterval(0.5) the next part starts at
  // 1.5, plus its own delay.
  if (self && part) manager_->AddToSequence(*self, *part, self->duration);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  TweenData* self = data();
  TweenData* part = tween.data();
  // Checked before the shift, so that a refused part does not leave a gap at the front.
  if (!self || !part || !manager_->CanJoin(*self, *part)) return *this;
  manager_->ShiftSequence(*self, part->delay + part->TotalDuration());
  manager_->AddToSequence(*self, *part, 0.0f);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  TweenData* self = data();
  TweenData* part = tween.data();
  // Joined at the last part's start; its own delay still counts from there.
  if (self && part) manager_->AddToSequence(*self, *part, self->lastInsertTime);
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  TweenData* self = data();
  TweenData* part = tween.data();
  if (self && part) manager_->AddToSequence(*self, *part, atTime);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenData* self = data();
  // An interval is no item, just extra length that the next Append starts behind.
  if (self && !self->startupDone) self->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenData* self = data()) manager_->ShiftSequence(*self, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenData* self = data()) manager_->AddCallbackToSequence(*self, self->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
  // Nothing is shifted; the callback goes behind items that already start at 0.
  if (TweenData* self = data()) manager_->AddCallbackToSequence(*self, 0.0f, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (TweenData* self = data()) manager_->AddCallbackToSequence(*self, atTime, std::move(callback));
  return *this;
}

}  // namespace engine
