#pragma once
// Resumable routines as C++20 coroutines. A routine belongs to a Behaviour:
// its first part runs inside StartCoroutine, after that it resumes once a
// frame after the per-frame updates, when what it waits for has happened.
//
//   engine::Routine Door::Open() {
//     co_await engine::WaitSeconds(0.5f);
//     co_await Slide();                 // another routine, resumed when it ends
//     co_await engine::WaitUntil([this] { return closed_; });
//   }

#include <cstddef>

#include "engine/core/coroutine_support.h"
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Behaviour;
struct RoutineState;

// Memory for routine frames and their scheduler state, kept on free lists by
// size once used: a dart's landing starts routines (the round-end cinematic,
// the computer's next throw), and starting one must not reach the heap.
namespace routine_memory {
void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;

template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const { return true; }
};
}  // namespace routine_memory

// Awaitables.
struct NextFrame {};
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> fn) : condition(std::move(fn)) {}
  std::function<bool()> condition;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> fn) : condition(std::move(fn)) {}
  std::function<bool()> condition;
};

// A started routine; empty when the routine was refused. Reads as done once it
// has finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool valid() const { return state_ != nullptr; }
  bool done() const;
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, While, Child };

  struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  // game or real time at which the wait ends
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> child;
    long long suspendedAtFrame = 0;
  };

  struct ChildAwaiter {
    std::shared_ptr<RoutineState> child;
    bool selfCancelled = false;  // a stopped routine only suspends, to be destroyed
    bool await_ready() const noexcept;
    void await_suspend(Handle handle) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Wait wait;
    RoutineState* state = nullptr;

    static void* operator new(std::size_t size) { return routine_memory::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { routine_memory::Free(memory, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitSecondsRealtime w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    ChildAwaiter await_transform(Routine child);
    ChildAwaiter await_transform(const RoutineHandle& handle);
  };

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to a scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Scheduler-side state of one routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  bool done = false;
  bool running = false;
  bool cancelled = false;
  std::weak_ptr<RoutineState> waiter;  // a routine waiting for this one to end
  void Destroy();
  // "Routine of <owner>", for the line that says the routine ended badly.
  std::string Describe() const;
  Routine::Wait& wait() { return handle.promise().wait; }
  const Routine::Wait& wait() const { return handle.promise().wait; }
};

}  // namespace engine
