#include "platform/prefs/snapshot_pool.h"

#include <utility>

namespace arena::prefs {

// One walk over both maps, keys and values compared in the same pass: the
// keys nearly always match; when they do not, the map is copied whole.
void overwrite(Entries& target, const Entries& source) {
  if (target.size() != source.size()) {
    target = source;
    return;
  }
  auto s = source.begin();
  for (auto t = target.begin(); t != target.end(); ++t, ++s) {
    if (t->first != s->first) {
      target = source;  // keys came or went
      return;
    }
    if (sameValue(t->second, s->second)) continue;
    // Same type: assign the alternative, so a string keeps its buffer.
    if (t->second.index() == s->second.index() && std::holds_alternative<std::string>(s->second)) {
      std::get<std::string>(t->second) = std::get<std::string>(s->second);
    } else {
      t->second = s->second;
    }
  }
}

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
