#pragma once
// Pending delayed calls and timed routine wake-ups, ordered by due time and,
// for equal times, by the order in which they were scheduled. Peeking costs
// one comparison, so a frame with nothing due pays next to nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/time/routine.h"

namespace arena {

class Component;

struct Timer {
  std::int64_t due = 0;
  std::uint64_t sequence = 0;
  Handle owner;                 // the object whose death cancels it; empty for none
  std::function<void()> call;   // a delayed call, or
  RoutineId routine;            // a routine to resume, or
  const Component* who = nullptr;  // the delayed call's component, named if it throws
  bool destroysOwner = false;   // neither: the owner's delayed destruction (a body left lying)
};

class TimerQueue {
 public:
  // Room for a fight's pending calls from the start (every damage number and
  // fallen body has one), so a busy moment does not grow it mid-frame.
  static constexpr std::size_t kStartCapacity = 256;
  TimerQueue() { heap_.reserve(kStartCapacity); }

  void schedule(std::int64_t due, Handle owner, std::function<void()> call, const Component* who = nullptr);
  void wake(std::int64_t due, Handle owner, RoutineId routine);
  // Needs no call object: a body's removal is scheduled at every kill.
  void destroyAt(std::int64_t due, Handle owner);
  // Puts back a timer taken out early, as if scheduled now.
  void reschedule(Timer timer) { push(std::move(timer)); }

  bool hasDue(std::int64_t now) const { return !heap_.empty() && heap_.front().due <= now; }
  // Removes and returns the earliest timer; only call when hasDue().
  Timer pop();
  std::uint64_t nextSequence() const { return sequence_; }
  std::size_t size() const { return heap_.size(); }

 private:
  void push(Timer&& timer);
  void siftUp();  // the last timer to its place
  std::vector<Timer> heap_;
  std::uint64_t sequence_ = 0;
};

}  // namespace arena
