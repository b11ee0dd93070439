/*
 * Supplies pooled memory for coroutine frames and turns each co_await into a Wait record that the
 * runtime's routine pass reads. An await_transform overload stores the kind of wait and its data
 * in the promise, then the coroutine suspends. Runtime::ResumeRoutine later continues it, and
 * RoutineState::Destroy frees the frame. Cancelled routines go on suspending rather than running
 * ahead, so that the scheduler can destroy them.
 */
#include "engine/core/routine.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace routine_memory {
namespace {

// Blocks in 64-byte classes up to 8 KiB; larger frames go to the heap as usual.
constexpr std::size_t kGranule = 64;
// Classes 1 to 127 are pooled, so the largest pooled block is 127 * 64 = 8128 bytes.
constexpr std::size_t kClasses = 128;

struct FreeBlock {
  FreeBlock* next;
};

// One set of lists per thread, hence no locking; a block freed on another thread joins that
// thread's list.
FreeBlock*& FreeList(std::size_t sizeClass) {
  thread_local FreeBlock* lists[kClasses] = {};
  return lists[sizeClass];
}

// Rounds up: 64 bytes is class 1, 65 bytes is class 2 and takes a 128-byte block.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) return ::operator new(size);
  FreeBlock*& list = FreeList(sizeClass);
  if (FreeBlock* block = list) {
    list = block->next;
    return block;
  }
  // Allocates the full class size, not the requested one, so the block can later serve any request
  // of its class.
  return ::operator new(sizeClass * kGranule);
}

// The size must fall in the same class as the one given to Allocate, since it alone picks the
// list. Pooled blocks are kept for reuse, with the list link written over their first bytes.
void Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) {
    ::operator delete(memory);
    return;
  }
  auto* block = static_cast<FreeBlock*>(memory);
  FreeBlock*& list = FreeList(sizeClass);
  block->next = list;
  list = block;
}

}  // namespace routine_memory

namespace {

// Clears what the previous wait held, so its captures and child are released. The frame number
// lets Ready refuse a wait begun in the same frame.
Routine::Wait& Suspend(Routine::promise_type& promise, Routine::WaitKind kind) {
  Routine::Wait& wait = promise.wait;
  wait.kind = kind;
  wait.condition = nullptr;
  wait.child.reset();
  wait.suspendedAtFrame = Runtime::Current().time().frameCount;
  return wait;
}

}  // namespace

bool RoutineHandle::done() const { return !state_ || state_->done; }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  // A routine that was never started still owns its frame.
  if (handle_) handle_.destroy();
}

// Returning normally sends the coroutine to its final suspend, so ResumeRoutine sees an ordinary
// end and a waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
  Log::Error((state ? state->Describe() : std::string("Routine of an unknown owner")) +
             " ended by an exception: " + CurrentExceptionText());
}

std::string RoutineState::Describe() const {
  return "Routine of " + (owner ? DescribeComponent(*owner) : std::string("an unknown owner"));
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  Suspend(*this, WaitKind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  Wait& wait = Suspend(*this, WaitKind::Seconds);
  // A deadline in scaled time: 0.5 s asked at 10.0 ends at 10.5, and a time scale of 0 holds it
  // off.
  wait.until = Runtime::Current().time().time + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
  Wait& wait = Suspend(*this, WaitKind::RealSeconds);
  wait.until = Runtime::Current().time().unscaledTime + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  Wait& wait = Suspend(*this, WaitKind::Until);
  wait.condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  Wait& wait = Suspend(*this, WaitKind::While);
  wait.condition = std::move(w.condition);
  return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  // The child belongs to the same owner and runs its first part now.
  if (!state || state->cancelled || !state->owner) return ChildAwaiter{nullptr, true};
  RoutineHandle started = state->owner->StartCoroutine(std::move(child));
  // Read again after the start, because the child's first part may have stopped this routine.
  return ChildAwaiter{started.state(), state->cancelled};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
  return ChildAwaiter{handle.state(), !state || state->cancelled};
}

bool Routine::ChildAwaiter::await_ready() const noexcept {
  // A finished child lets the parent run on without suspending; a cancelled parent must suspend
  // even then.
  return !selfCancelled && (!child || child->done);
}

void Routine::ChildAwaiter::await_suspend(Handle handle) noexcept {
  promise_type& promise = handle.promise();
  if (selfCancelled || !child) {
    Suspend(promise, WaitKind::NextFrame);
    return;
  }
  Wait& wait = Suspend(promise, WaitKind::Child);
  wait.child = child;
  // Weak, because the parent's frame already holds the child. There is one waiter slot: a second
  // waiter replaces the first, which RunRoutines still resumes once it sees the child done.
  if (promise.state) child->waiter = promise.state->weak_from_this();
}

// The coroutine must be suspended. The handle is cleared first, so a destructor in the frame that
// leads back here does not destroy it twice.
void RoutineState::Destroy() {
  if (handle) {
    Routine::Handle h = handle;
    handle = nullptr;
    h.destroy();
  }
  done = true;
  cancelled = true;
}

}  // namespace engine
