#include "platform/prefs/snapshot_pool.h"

#include <algorithm>

namespace arena::prefs {

// Places a snapshot's shared count in its slot, and frees the slot when the
// count goes: the deallocation is the last thing done with the count.
template <class T>
struct SlotAllocator {
  using value_type = T;
  SnapshotPool::Slot* slot;

  explicit SlotAllocator(SnapshotPool::Slot* s) : slot(s) {}
  template <class U>
  SlotAllocator(const SlotAllocator<U>& other) : slot(other.slot) {}  // NOLINT: rebinding converts implicitly

  T* allocate(std::size_t n) {
    static_assert(sizeof(T) <= sizeof(SnapshotPool::Slot::count) && alignof(T) <= alignof(std::max_align_t),
                  "the shared count must fit its slot");
    if (n != 1) throw std::bad_alloc();
    return reinterpret_cast<T*>(slot->count);
  }
  void deallocate(T* /*count*/, std::size_t /*n*/) { SnapshotPool::release(*slot); }
  template <class U>
  bool operator==(const SlotAllocator<U>& other) const {
    return slot == other.slot;
  }
};

SnapshotPool::~SnapshotPool() {
  for (Slot* slot : slots_) {
    if (slot->state.exchange(Slot::Orphaned, std::memory_order_acq_rel) == Slot::Free) delete slot;
  }
}

void SnapshotPool::release(Slot& slot) {
  // The release orders this thread's reads of the map before the game
  // thread's next writes to it.
  if (slot.state.exchange(Slot::Free, std::memory_order_acq_rel) == Slot::Orphaned) delete &slot;
}

SnapshotPool::Slot& SnapshotPool::takeSpare() {
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
    if ((*it)->state.load(std::memory_order_acquire) != Slot::Free) continue;
    // The taken slot moves to the back: the next look starts with it.
    Slot& slot = **it;
    std::rotate(std::prev(it.base()), it.base(), slots_.end());
    return slot;
  }
  auto* slot = new Slot;
  if (slots_.size() < kMaxSlots) {
    slots_.push_back(slot);
  } else {
    slot->state.store(Slot::Orphaned, std::memory_order_relaxed);  // freed with its snapshot
  }
  return *slot;
}

Snapshot SnapshotPool::share(Slot& slot) {
  // A slot of its own stays orphaned, so that its snapshot frees it.
  int free = Slot::Free;
  slot.state.compare_exchange_strong(free, Slot::Lent, std::memory_order_relaxed);
  // Only this pool hands the map out, as const for the snapshot's readers;
  // the slot owns it, so the snapshot's deleter has nothing to free.
  return Snapshot(&slot.map, [](const Entries*) {}, SlotAllocator<Entries>(&slot));
}

}  // namespace arena::prefs
