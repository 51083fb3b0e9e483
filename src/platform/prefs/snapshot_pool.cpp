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
  if (spares_.empty()) return {std::make_unique<Entries>(), kNoVersion};
  Spare spare = std::move(spares_.back());
  spares_.pop_back();
  return spare;
}

Snapshot SnapshotPool::share(std::unique_ptr<Entries> map, std::uint64_t version) {
  return Snapshot(map.release(),
                  [pool = shared_from_this(), version](const Entries* done) { pool->giveBack(done, version); });
}

void SnapshotPool::giveBack(const Entries* map, std::uint64_t version) {
  // Only this pool ever hands the map out, as const for the snapshot's readers.
  std::unique_ptr<Entries> owned(const_cast<Entries*>(map));
  std::lock_guard guard(mutex_);
  if (spares_.size() < kMaxSpares) spares_.push_back({std::move(owned), version});
  // Otherwise `owned` frees it here.
}

}  // namespace arena::prefs
