#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, FrameSeconds, RealSeconds, EndOfFrame };
  Kind kind = Kind::NextFrame;
  double until = 0;  // clock reading (scaled time or real time) at which the wait is over
  float seconds = 0;
};

// A resumable function run by the engine on the main thread:
//
//   Routine Blink() { co_await WaitForSeconds{0.6f}; Reload(); }
//   engine.routines().Start(*this, Blink());
//
// It runs at once up to its first wait, then resumes each frame its wait is over: frame-time
// and real-time waits after the per-frame steps, end-of-frame waits at the end of the frame.
// A routine started for a component stops when that component is disabled or destroyed.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
template <RoutineWait::Kind K>
struct WaitAwaiter {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait.kind = K;
    h.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits until this many seconds of scaled frame time have passed.
struct WaitForSeconds : detail::WaitAwaiter<RoutineWait::Kind::FrameSeconds> {
  explicit WaitForSeconds(float s) { seconds = s; }
};
// Waits until this many seconds of real time have passed (unaffected by the time scale).
struct WaitForRealSeconds : detail::WaitAwaiter<RoutineWait::Kind::RealSeconds> {
  explicit WaitForRealSeconds(float s) { seconds = s; }
};
struct WaitForEndOfFrame : detail::WaitAwaiter<RoutineWait::Kind::EndOfFrame> {};
struct WaitForNextFrame : detail::WaitAwaiter<RoutineWait::Kind::NextFrame> {};

}  // namespace platform
