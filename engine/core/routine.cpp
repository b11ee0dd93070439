#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

// Size classes of 64 bytes up to 4 KiB; a freed block links to the next
// free one of its class through its own first bytes. The heads are plain
// pointers so that a frame freed during the program's exit still finds them.
constexpr std::size_t kBlockGrain = 64;
constexpr std::size_t kBlockClasses = 64;
struct FreeBlock {
  FreeBlock* next;
};
thread_local FreeBlock* t_freeBlocks[kBlockClasses] = {};

std::size_t BlockClass(std::size_t size) { return size == 0 ? 0 : (size - 1) / kBlockGrain; }

Routine::Wait& Suspend(Routine::promise_type& promise, Routine::WaitKind kind) {
  Routine::Wait& wait = promise.wait;
  wait.kind = kind;
  wait.condition = nullptr;
  wait.child.reset();
  wait.suspendedAtFrame = Runtime::Current().time().frameCount;
  return wait;
}

}  // namespace

void* AllocateRoutineBlock(std::size_t size) {
  const std::size_t sizeClass = BlockClass(size);
  if (sizeClass >= kBlockClasses) return ::operator new(size);
  if (FreeBlock* block = t_freeBlocks[sizeClass]) {
    t_freeBlocks[sizeClass] = block->next;
    return block;
  }
  return ::operator new((sizeClass + 1) * kBlockGrain);
}

void FreeRoutineBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t sizeClass = BlockClass(size);
  if (sizeClass >= kBlockClasses) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = t_freeBlocks[sizeClass];
  t_freeBlocks[sizeClass] = freed;
}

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

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  Suspend(*this, WaitKind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  Wait& wait = Suspend(*this, WaitKind::Seconds);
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
  return ChildAwaiter{started.state(), state->cancelled};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
  return ChildAwaiter{handle.state(), !state || state->cancelled};
}

bool Routine::ChildAwaiter::await_ready() const noexcept {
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
  if (promise.state) child->waiter = promise.state->weak_from_this();
}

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
