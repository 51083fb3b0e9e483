#pragma once
// Recycles the maps that snapshots are copied into. A snapshot of a kill's
// frame is taken on the game thread and dropped on the writer thread; if each
// one were a fresh map, the game thread would allocate every node and string
// of the profile each time and the writer would free them, and the two
// threads would meet in the allocator. Instead a dropped snapshot's map goes
// back to the pool, tagged with the version of the store it holds, and the
// next snapshot is made from it in place: the store brings it up to date with
// only the keys changed since that version (store.h), so a kill's snapshot
// touches a few nodes instead of walking the whole profile.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/prefs/value.h"

namespace arena::prefs {

class SnapshotPool : public std::enable_shared_from_this<SnapshotPool> {
 public:
  // Spare maps kept; one is in the writer's hands, one waits, one is spare.
  static constexpr std::size_t kMaxSpares = 3;
  // The version of a map whose contents are unknown (a new one).
  static constexpr std::uint64_t kNoVersion = UINT64_MAX;

  struct Spare {
    std::unique_ptr<Entries> map;
    // The map's entries in key order, so that an update goes straight to the
    // entry at a place instead of searching a map the game thread has not
    // touched for frames; empty until the store builds it.
    std::vector<Entries::iterator> places;
    std::uint64_t version = kNoVersion;  // the store version the map holds
  };

  static std::shared_ptr<SnapshotPool> create() { return std::shared_ptr<SnapshotPool>(new SnapshotPool); }

  // The most recently returned map (likely the newest), or a new empty one.
  Spare takeSpare();
  // Hands the spare's map, holding store version `spare.version`, out as a
  // snapshot. It comes back to this pool, with its version and places, when
  // the last copy of the snapshot is dropped, on whichever thread that is.
  Snapshot share(Spare spare);

 private:
  SnapshotPool() = default;
  void giveBack(Spare spare);

  std::mutex mutex_;
  std::vector<Spare> spares_;
};

}  // namespace arena::prefs
