/*
 * Forwards a component's enabling, routines and delayed calls to its engine, which does the work.
 * The owner and engine pointers must be set before these are used.
 */
#include "platform/core/component.h"

#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/type_name.h"

namespace arena {

Transform& Component::transform() const { return owner_->transform(); }
std::string Component::typeName() const { return arena::typeName(typeid(*this)); }

void Component::setEnabled(bool enabled) {
  // Setting the same value again does nothing, so the engine is not told twice.
  if (enabled == enabled_) return;
  // Stored before the engine is told, so code run by that call already sees the new state.
  enabled_ = enabled;
  if (enabled) {
    engine().activateComponent(*this);
  } else {
    engine().deactivateComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

RoutineId Component::startRoutine(Routine routine) { return engine().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { engine().stopRoutine(id); }
void Component::stopAllRoutines() {
  // Walks a copy, so the loop stays valid if stopping a routine changes routines_.
  const RecycledVector<RoutineId> running = routines_;
  for (const RoutineId id : running) engine().stopRoutine(id);
}

void Component::invoke(double seconds, std::function<void()> call) { engine().invoke(*this, seconds, std::move(call)); }

}  // namespace arena
