#include "platform/core/handle.h"

namespace arena {

ObjectTable& ObjectTable::instance() {
  // Never destroyed, so objects freed during static destruction still find it.
  static auto* table = new ObjectTable();
  return *table;
}

Handle ObjectTable::add(GameObject* object) {
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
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
