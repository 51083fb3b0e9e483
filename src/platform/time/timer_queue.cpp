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

void TimerQueue::destroyAt(std::int64_t due, Handle owner) {
  Timer& timer = heap_.emplace_back();
  timer.due = due;
  timer.sequence = sequence_++;
  timer.owner = owner;
  timer.destroysOwner = true;
  // A body's removal is nearly always due after its parent in the heap:
  // then it is in place at once, and the kill touches no sifting code.
  const std::size_t at = heap_.size() - 1;
  if (at > 0 && later(heap_[(at - 1) / 2], timer)) siftUp();
}

void TimerQueue::push(Timer&& timer) {
  timer.sequence = sequence_++;
  heap_.push_back(std::move(timer));
  siftUp();
}

// What std::push_heap does, but a new timer that is due last, as most are
// (a body's removal, a routine's next wait), costs one comparison and none
// of the moving code.
void TimerQueue::siftUp() {
  std::size_t at = heap_.size() - 1;
  while (at > 0) {
    const std::size_t parent = (at - 1) / 2;
    if (!later(heap_[parent], heap_[at])) break;
    std::swap(heap_[parent], heap_[at]);
    at = parent;
  }
}

Timer TimerQueue::pop() {
  std::pop_heap(heap_.begin(), heap_.end(), later);
  Timer timer = std::move(heap_.back());
  heap_.pop_back();
  return timer;
}

}  // namespace arena
