#include "platform/core/handle.h"

#include <mutex>

namespace arena {
namespace {

// Tables are never freed, so objects destroyed late in a thread's or the
// process's end still find theirs; an ended thread's table waits here for
// the next thread.
std::mutex g_spareLock;
std::vector<ObjectTable*>& spareTables() {
  static auto* spare = new std::vector<ObjectTable*>();
  return *spare;
}

// Hands the thread's table back when the thread ends.
struct TableReturn {
  ObjectTable* table = nullptr;
  ~TableReturn() {
    const std::lock_guard lock(g_spareLock);
    spareTables().push_back(table);
  }
};
thread_local TableReturn t_return;

}  // namespace

constinit thread_local ObjectTable* ObjectTable::mine_ = nullptr;

ObjectTable* ObjectTable::adopt() {
  ObjectTable* table = nullptr;
  {
    const std::lock_guard lock(g_spareLock);
    if (!spareTables().empty()) {
      table = spareTables().back();
      spareTables().pop_back();
    }
  }
  if (table == nullptr) table = new ObjectTable();
  t_return.table = table;
  return table;
}

Handle ObjectTable::add(GameObject* object) {
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    // Every free index is a slot's: with room for them all, the free list
    // never grows on its own, as many objects go at once in play.
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
  }
  Slot& slot = slots_[index];
  slot.object = object;
  if (++slot.generation == 0) slot.generation = 1;
  return {index, slot.generation};
}

void ObjectTable::remove(Handle handle) {
  if (get(handle) == nullptr) return;
  Slot& slot = slots_[handle.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(handle.index);
}

}  // namespace arena
