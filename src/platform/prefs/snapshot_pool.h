#pragma once
// Recycles the maps that snapshots are copied into. A snapshot of a kill's
// frame is taken on the game thread and dropped on the writer thread; if each
// one were a fresh map, the game thread would allocate every node and string
// of the profile each time and the writer would free them, and the two
// threads would meet in the allocator. Instead each map lives in a slot of
// the pool, tagged with the version of the store it holds, and the next
// snapshot is made in a slot whose snapshot was dropped: the store brings it
// up to date with only the keys changed since that version (store.h), so a
// kill's snapshot touches a few nodes instead of walking the whole profile.
//
// The two threads share no lock and no allocation: a slot also holds the
// storage of its snapshot's shared count, and the last copy's release marks
// the slot free with one atomic exchange, which the game thread reads when it
// looks for a slot. A kill's hand-over touches the slot and the changed nodes,
// and none of a mutex, a list of spares or the allocator's lists that the
// writer thread wrote last.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/prefs/value.h"

namespace arena::prefs {

class SnapshotPool {
 public:
  // Slots kept; the writer holds two (the file's contents and the one it
  // writes), one may wait and one may have failed. Beyond these a snapshot
  // gets a slot of its own, freed with it.
  static constexpr std::size_t kMaxSlots = 6;
  // The version of a map whose contents are unknown (a new one).
  static constexpr std::uint64_t kNoVersion = UINT64_MAX;

  struct Slot {
    enum State : int { Free, Lent, Orphaned };
    // Written by whichever thread drops the snapshot, then read by the game
    // thread: the state and the shared count's storage share a line.
    std::atomic<int> state{Free};
    alignas(std::max_align_t) std::byte count[48];
    std::uint64_t version = kNoVersion;  // the store version the map holds
    Entries map;
    // The map's entries in key order, so that an update goes straight to the
    // entry at a place instead of searching a map the game thread has not
    // touched for frames; empty until the store builds it.
    std::vector<Entries::iterator> places;
  };

  static std::shared_ptr<SnapshotPool> create() { return std::make_shared<SnapshotPool>(); }

  SnapshotPool() = default;
  SnapshotPool(const SnapshotPool&) = delete;
  SnapshotPool& operator=(const SnapshotPool&) = delete;
  // Slots still lent are freed by their snapshots' last copies.
  ~SnapshotPool();

  // The free slot handed out most recently (likely the newest map), or a new
  // one. Game thread only, like share().
  Slot& takeSpare();
  // Hands the slot's map, holding store version `slot.version`, out as a
  // snapshot. The slot is free again when the last copy of the snapshot is
  // dropped, on whichever thread that is.
  Snapshot share(Slot& slot);

 private:
  // Marks the slot free once its snapshot is gone; frees it if its pool is.
  static void release(Slot& slot);
  template <class T>
  friend struct SlotAllocator;

  std::vector<Slot*> slots_;  // oldest hand-out first
};

}  // namespace arena::prefs
