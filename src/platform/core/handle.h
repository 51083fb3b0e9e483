#pragma once
// Identity of a scene object: a slot index plus the generation the slot had
// when the object took it. A destroyed object's slot gets a new generation,
// so every handle to it goes stale instead of dangling.

#include <cstdint>
#include <vector>

namespace arena {

class GameObject;

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never issued: a default handle is empty
  bool operator==(const Handle&) const = default;
};

// The table of live objects, like instance ids, one per thread: an engine
// lives on one thread, so engines on other threads never touch it. Handles
// stay unique across the engines a thread runs one after another, so a
// reference kept from an earlier engine (a test, a class-wide field) reads as
// missing rather than as some newer object.
class ObjectTable {
 public:
  static ObjectTable& instance() {
    if (mine_ == nullptr) mine_ = adopt();
    return *mine_;
  }

  Handle add(GameObject* object);
  void remove(Handle handle);
  GameObject* get(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    GameObject* object = nullptr;
    std::uint32_t generation = 0;
  };
  // A thread's table, taken from those of threads that have ended (their
  // generations carry on, so old handles stay stale), else a new one.
  static ObjectTable* adopt();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  // constinit: readers in other files then skip the thread-local initialiser check.
  static constinit thread_local ObjectTable* mine_;
};

}  // namespace arena
