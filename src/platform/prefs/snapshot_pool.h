#pragma once
// Recycles the maps that snapshots are copied into. A snapshot of a kill's
// frame is taken on the game thread and dropped on the writer thread; if each
// one were a fresh map, the game thread would allocate every node and string
// of the profile each time and the writer would free them, and the two
// threads would meet in the allocator. Instead a dropped snapshot's map goes
// back to the pool, and the next snapshot overwrites it in place: when the
// keys are the same as last time (nearly always), copying the profile
// allocates nothing but the snapshot's reference count.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/prefs/value.h"

namespace arena::prefs {

class SnapshotPool : public std::enable_shared_from_this<SnapshotPool> {
 public:
  // Spare maps kept; one is in the writer's hands, one waits, one is spare.
  static constexpr std::size_t kMaxSpares = 3;

  static std::shared_ptr<SnapshotPool> create() { return std::shared_ptr<SnapshotPool>(new SnapshotPool); }

  // A snapshot holding exactly `entries`. Its map returns to this pool when
  // the last copy of the snapshot is dropped, on whichever thread that is.
  Snapshot copyOf(const Entries& entries);

 private:
  SnapshotPool() = default;
  std::unique_ptr<Entries> takeSpare();
  void giveBack(const Entries* map);

  std::mutex mutex_;
  std::vector<std::unique_ptr<Entries>> spares_;
};

}  // namespace arena::prefs
