#include "platform/prefs/snapshot_pool.h"

#include <algorithm>

namespace arena::prefs {

namespace {

// Makes `target` equal to `source`, reusing its nodes and string buffers.
void overwrite(Entries& target, const Entries& source) {
  const bool sameKeys = target.size() == source.size() &&
                        std::equal(target.begin(), target.end(), source.begin(),
                                   [](const auto& t, const auto& s) { return t.first == s.first; });
  if (!sameKeys) {
    target = source;  // keys came or went: copy the map whole
    return;
  }
  auto s = source.begin();
  for (auto t = target.begin(); t != target.end(); ++t, ++s) {
    if (sameValue(t->second, s->second)) continue;
    // Same type: assign the alternative, so a string keeps its buffer.
    if (t->second.index() == s->second.index() && std::holds_alternative<std::string>(s->second)) {
      std::get<std::string>(t->second) = std::get<std::string>(s->second);
    } else {
      t->second = s->second;
    }
  }
}

}  // namespace

Snapshot SnapshotPool::copyOf(const Entries& entries) {
  std::unique_ptr<Entries> map = takeSpare();
  overwrite(*map, entries);
  return Snapshot(map.release(), [pool = shared_from_this()](const Entries* done) { pool->giveBack(done); });
}

std::unique_ptr<Entries> SnapshotPool::takeSpare() {
  std::lock_guard guard(mutex_);
  if (spares_.empty()) return std::make_unique<Entries>();
  std::unique_ptr<Entries> map = std::move(spares_.back());
  spares_.pop_back();
  return map;
}

void SnapshotPool::giveBack(const Entries* map) {
  // Only this pool ever hands the map out, as const for the snapshot's readers.
  std::unique_ptr<Entries> owned(const_cast<Entries*>(map));
  std::lock_guard guard(mutex_);
  if (spares_.size() < kMaxSpares) spares_.push_back(std::move(owned));
  // Otherwise `owned` frees it here.
}

}  // namespace arena::prefs
