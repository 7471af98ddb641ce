#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace Engine {

class Component;
struct RoutineRecord;
struct RoutineChildAwaiter;

// A timed routine written as a C++20 coroutine:
//   Routine Blink() { co_await WaitSeconds(0.3f); Close(); co_await NextFrame(); Open(); }
// It is started by Component::StartRoutine, runs at once up to its first wait, and is resumed
// by the frame loop in the routines phase. Parameters are copied into the coroutine, but a
// lambda coroutine's captures are not: write routines as member functions or free functions.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Frame, Scaled, Real, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;  // target time for Scaled/Real
    std::function<bool()> predicate;
    std::weak_ptr<RoutineRecord> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // co_await on another Routine starts it under the same owner and waits for its end.
    RoutineChildAwaiter await_transform(Routine child);
    template <class A>
    A&& await_transform(A&& awaiter) {
      return std::forward<A>(awaiter);
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle = o.handle;
      o.handle = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle); }
  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }

  // Calls fn after `seconds` of scaled time (or real time when realtime is true).
  static Routine Delay(float seconds, std::function<void()> fn, bool realtime = false);
  // Calls fn every `interval` seconds until stopped.
  static Routine Repeat(float interval, std::function<void()> fn, bool realtime = false);

 private:
  explicit Routine(Handle h) : handle(h) {}
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

struct RoutineChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};
inline RoutineChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return RoutineChildAwaiter{std::move(child)};
}

// Awaitables.
struct WaitSeconds {  // scaled game time: stands still while paused
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {  // unscaled time
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait = Routine::WaitKind::Frame; }
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = Routine::WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

// The running state of one started routine, shared with its handle.
struct RoutineRecord {
  Routine::Handle handle;
  const Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::weak_ptr<RoutineRecord> child;  // the routine this one is waiting for
  bool running = false;
  bool cancelled = false;
  bool done = false;
  ~RoutineRecord() {
    if (handle) handle.destroy();
  }
};

// What StartRoutine returns: lets the starter stop it or ask whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : record(std::move(r)) {}
  bool IsRunning() const {
    auto r = record.lock();
    return r && !r->done && !r->cancelled;
  }
  void Stop();
  void Reset() { record.reset(); }

 private:
  std::weak_ptr<RoutineRecord> record;
};

}  // namespace Engine
