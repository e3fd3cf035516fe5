#pragma once
#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

using RoutineId = long long;

// A timed sequence written as a C++20 coroutine:
//
//   Routine ManagerLevel::MoveCloudsPickingTable() {
//     cloudManager->AnimtionClouds();
//     co_await WaitForSeconds(1);
//     PickingTable();
//   }
//
// It is started on a component (Component::StartRoutine), runs at once up to
// its first wait, and is resumed by the scene once the wait has passed in game
// time. Destroying the component destroys the routine where it stands.
class Routine {
 public:
  struct promise_type {
    double waitSeconds = 0;  // game time still to wait
    int waitFrames = 0;      // frames still to wait
    long long waitBegan = -1;  // frame in which the wait began
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Advances the waits by dt; resumes when they are over. Returns false once
  // the routine has finished.
  bool Advance(float dt);
  // Runs the routine up to its first wait (used when it is started).
  bool Begin();

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  bool ResumeOnce();
  Handle handle_{};
};

// co_await WaitForSeconds(s): resumes in the first frame at which s seconds of
// game time have passed since the wait began (at least one frame later).
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().waitFrames = 0;
    h.promise().waitBegan = Time::frameCount;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = 0;
    h.promise().waitFrames = 1;
    h.promise().waitBegan = Time::frameCount;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
