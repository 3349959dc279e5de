// Timed routines: C++20 coroutines that suspend on wait(seconds), next_frame() or
// until(predicate), resumed by the engine's Scheduler. Only member functions of
// behaviours are routines, parameters by value.
#pragma once
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/coroutine.hpp"

namespace platform {

class Scheduler;

// When a suspended routine may go on.
struct WakeCondition {
  enum class Kind { Frame, Time, Until } kind = Kind::Frame;
  double until_time = 0;        // Time: game time in seconds
  std::function<bool()> ready;  // Until
};

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    WakeCondition wake;
    uint64_t suspended_frame = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  // Destroying a suspended routine runs the destructors of its locals.
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

double scheduler_now(const Scheduler& scheduler);
uint64_t scheduler_frame(const Scheduler& scheduler);

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wake = {WakeCondition::Kind::Time, scheduler_now(*p.scheduler) + seconds, {}};
    p.suspended_frame = scheduler_frame(*p.scheduler);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wake = {WakeCondition::Kind::Frame, 0, {}};
    p.suspended_frame = scheduler_frame(*p.scheduler);
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> ready;
  bool await_ready() const { return ready(); }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wake = {WakeCondition::Kind::Until, 0, std::move(ready)};
    p.suspended_frame = scheduler_frame(*p.scheduler);
  }
  void await_resume() const noexcept {}
};

// Resumes at the first frame whose game time reaches now + seconds (never this frame).
inline WaitSeconds wait(double seconds) { return {seconds}; }
inline NextFrame next_frame() { return {}; }
inline WaitUntil until(std::function<bool()> ready) { return {std::move(ready)}; }

}  // namespace platform
