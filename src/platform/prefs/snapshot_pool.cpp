#include "platform/prefs/snapshot_pool.h"

#include <utility>

namespace arena::prefs {

SnapshotPool::Spare SnapshotPool::takeSpare() {
  std::lock_guard guard(mutex_);
  if (spares_.empty()) return {std::make_unique<Entries>(), {}, kNoVersion};
  Spare spare = std::move(spares_.back());
  spares_.pop_back();
  return spare;
}

Snapshot SnapshotPool::share(Spare spare) {
  Entries* map = spare.map.release();
  return Snapshot(map, [pool = shared_from_this(), places = std::move(spare.places),
                        version = spare.version](const Entries* done) mutable {
    // Only this pool ever hands the map out, as const for the snapshot's readers.
    pool->giveBack({std::unique_ptr<Entries>(const_cast<Entries*>(done)), std::move(places), version});
  });
}

void SnapshotPool::giveBack(Spare spare) {
  std::lock_guard guard(mutex_);
  if (spares_.size() < kMaxSpares) spares_.push_back(std::move(spare));
  // Otherwise `spare` frees its map here.
}

}  // namespace arena::prefs
