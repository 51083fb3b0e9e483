#pragma once
// Routines: C++20 coroutines that wait across frames on game time.
//
//   Routine Blink() {
//     co_await nextFrame();
//     co_await waitSeconds(0.5);
//   }
//   startRoutine(Blink());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace arena {

struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool operator==(const RoutineId&) const = default;
};

class Routine {
 public:
  enum class Wait { None, NextFrame, Seconds };

  struct promise_type {
    Wait wait = Wait::None;
    double seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler, which destroys it when done.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Awaited inside a routine: resume in the next frame, whatever the time scale.
struct NextFrameAwait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::NextFrame;
  }
  void await_resume() const noexcept {}
};

// Awaited inside a routine: resume once this much scaled game time has passed.
struct WaitSecondsAwait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

inline NextFrameAwait nextFrame() { return {}; }
inline WaitSecondsAwait waitSeconds(double seconds) { return {seconds}; }

}  // namespace arena
