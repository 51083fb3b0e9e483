// Routines and delayed calls on game time.

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine.h"

namespace arena {

void Engine::invoke(Component& owner, double seconds, std::function<void()> call) {
  // The call is stored as given: wrapping it would cost an allocation per call.
  timers_.schedule(clock_.nowMicros() + Clock::toMicros(std::max(0.0, seconds)), owner.gameObject().handle(),
                   std::move(call), &owner);
}

void Engine::runTimers() {
  // Routines waiting for a frame resume first, then whatever is due, in the
  // order it was scheduled; anything scheduled during this pass waits for the
  // next frame even when it is already due.
  // The scratch lists keep their storage from frame to frame.
  std::vector<RoutineId>& ready = resuming_;
  ready.swap(nextFrame_);
  for (const RoutineId id : ready) resumeRoutine(id);
  ready.clear();

  const std::uint64_t limit = timers_.nextSequence();
  std::vector<Timer>& later = later_;
  const std::int64_t now = clock_.nowMicros();
  while (timers_.hasDue(now)) {
    Timer t = timers_.pop();
    if (t.sequence >= limit) {
      later.push_back(std::move(t));
      continue;
    }
    GameObject* owner = t.owner.generation != 0 ? ObjectTable::instance().get(t.owner) : nullptr;
    if (t.owner.generation != 0 && owner == nullptr) continue;
    if (t.destroysOwner) {
      if (owner != nullptr) destroy(*owner);
    } else if (t.call) {
      guarded(t.who, "delayed call", t.call);
    } else {
      resumeRoutine(t.routine);
    }
  }
  for (Timer& t : later) timers_.reschedule(std::move(t));
  later.clear();
}

Engine::RoutineSlot* Engine::routineSlot(RoutineId id) {
  if (id.index >= routines_.size()) return nullptr;
  RoutineSlot& slot = routines_[id.index];
  return slot.generation == id.generation && slot.coroutine ? &slot : nullptr;
}

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy()) {
    throw std::logic_error("cannot start a routine on the inactive object \"" + owner.gameObject().path() + "\"");
  }
  std::uint32_t index = 0;
  if (!freeRoutines_.empty()) {
    index = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(routines_.size());
    routines_.emplace_back();
  }
  RoutineSlot& slot = routines_[index];
  slot.coroutine = routine.release();
  slot.owner = &owner;
  slot.ownerObject = owner.gameObject().handle();
  slot.running = false;
  slot.cancelled = false;
  const RoutineId id{index, slot.generation};
  owner.routines_.push_back(id);
  resumeRoutine(id);  // runs up to its first wait, as part of the caller
  return id;
}

void Engine::resumeRoutine(RoutineId id) {
  RoutineSlot* slot = routineSlot(id);
  if (slot == nullptr || slot->cancelled) return;
  if (ObjectTable::instance().get(slot->ownerObject) == nullptr) {
    freeRoutine(id);
    return;
  }
  Routine::Handle coroutine = slot->coroutine;
  coroutine.promise().wait = Routine::Wait::None;
  slot->running = true;
  coroutine.resume();
  slot = routineSlot(id);  // the routine may have started others and moved the table
  if (slot == nullptr) return;
  slot->running = false;
  Routine::promise_type& promise = coroutine.promise();
  if (promise.error) {
    const std::exception_ptr error = promise.error;
    const Component* owner = slot->owner;
    freeRoutine(id);
    guarded(owner, "routine", [&] { std::rethrow_exception(error); });
    return;
  }
  if (slot->cancelled || coroutine.done()) {
    freeRoutine(id);
    return;
  }
  scheduleAfterSuspend(id);
}

void Engine::scheduleAfterSuspend(RoutineId id) {
  RoutineSlot& slot = routines_[id.index];
  const Routine::promise_type& promise = slot.coroutine.promise();
  if (promise.wait == Routine::Wait::Seconds) {
    timers_.wake(clock_.nowMicros() + Clock::toMicros(std::max(0.0, promise.seconds)), slot.ownerObject, id);
  } else {
    // A bare suspension counts as waiting for the next frame.
    nextFrame_.push_back(id);
  }
}

void Engine::stopRoutine(RoutineId id) {
  RoutineSlot* slot = routineSlot(id);
  if (slot == nullptr) return;
  if (slot->running) {
    slot->cancelled = true;  // freed once it reaches its next wait
    return;
  }
  freeRoutine(id);
}

void Engine::freeRoutine(RoutineId id) {
  RoutineSlot& slot = routines_[id.index];
  if (slot.coroutine) slot.coroutine.destroy();
  slot.coroutine = {};
  if (ObjectTable::instance().get(slot.ownerObject) != nullptr) {
    auto& list = slot.owner->routines_;
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
  }
  slot.owner = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  freeRoutines_.push_back(id.index);
}

}  // namespace arena
