#include "platform/time/timer_queue.h"

#include <algorithm>

namespace arena {
namespace {

// std::push_heap keeps the largest on top; "later" is larger.
bool later(const Timer& a, const Timer& b) {
  return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

}  // namespace

void TimerQueue::schedule(std::int64_t due, Handle owner, std::function<void()> call, const Component* who) {
  push(Timer{due, 0, owner, std::move(call), {}, who});
}

void TimerQueue::wake(std::int64_t due, Handle owner, RoutineId routine) {
  push(Timer{due, 0, owner, nullptr, routine});
}

void TimerQueue::push(Timer timer) {
  timer.sequence = sequence_++;
  heap_.push_back(std::move(timer));
  std::push_heap(heap_.begin(), heap_.end(), later);
}

Timer TimerQueue::pop() {
  std::pop_heap(heap_.begin(), heap_.end(), later);
  Timer timer = std::move(heap_.back());
  heap_.pop_back();
  return timer;
}

}  // namespace arena
