#pragma once
// Base of every scene component. The engine calls the lifecycle hooks at fixed
// moments: created (once), became active, first run (once, at the start of the
// next frame), every frame, every physics step, became inactive, destroyed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/recycler.h"
#include "platform/time/routine.h"

namespace arena {

class Engine;
class GameObject;
class Transform;

class Component : public Recycled {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // Kept on the component: a bot's frame asks for it at every turn, and
  // reading it through the object costs a cache line a call at a crowd's size.
  Engine& engine() const { return *engine_; }
  std::string typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // A routine runs on this component until it ends, or until the object is
  // deactivated or destroyed. The routine runs at once up to its first wait.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Runs `call` after `seconds` of game time, unless this component's object
  // has been destroyed by then. Deactivation does not cancel it.
  void invoke(double seconds, std::function<void()> call);
  template <class T>
  void invoke(void (T::*method)(), double seconds) {
    T* self = static_cast<T*>(this);
    invoke(seconds, [self, method] { (self->*method)(); });
  }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // The defaults mark the component as having no such work, and the engine
  // then stops calling it: per-frame lists hold only components that need them.
  virtual void onFrame() { wantsFrame_ = false; }
  virtual void onPhysicsStep() { wantsPhysics_ = false; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  Engine* engine_ = nullptr;  // the owner's, which never changes
  bool enabled_ = true;
  bool created_ = false;     // onCreate has run
  bool active_ = false;      // onEnable has run and onDisable has not since
  bool started_ = false;     // onStart has run
  bool startQueued_ = false;
  bool wantsFrame_ = true;
  bool wantsPhysics_ = true;
  std::int32_t frameSlot_ = -1;
  std::int32_t physicsSlot_ = -1;
  RecycledVector<RoutineId> routines_;
};

}  // namespace arena
