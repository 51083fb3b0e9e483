#include "platform/prefs/store.h"

#include <atomic>
#include <utility>

namespace arena::prefs {

namespace {

template <typename T>
const T* find(const Entries& entries, std::string_view key) {
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::uint64_t Store::newLayout() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Store::Store(Entries initial) : entries_(std::move(initial)) {}

Store::Store(const Store& other) : entries_(other.entries_), dirty_(other.dirty_) {}

Store& Store::operator=(const Store& other) {
  if (this != &other) *this = Store(other);
  return *this;
}

// The entries' nodes move with the map, and so does the layout that names
// them; the emptied source gets a layout of its own.
Store::Store(Store&& other) noexcept
    : entries_(std::move(other.entries_)),
      layout_(std::exchange(other.layout_, newLayout())),
      dirty_(other.dirty_),
      snapshots_(std::move(other.snapshots_)),
      version_(other.version_),
      keysVersion_(other.keysVersion_),
      loggedFrom_(other.loggedFrom_),
      changes_(std::move(other.changes_)) {
  other.changes_.clear();
}

Store& Store::operator=(Store&& other) noexcept {
  if (this != &other) {
    entries_ = std::move(other.entries_);
    layout_ = std::exchange(other.layout_, newLayout());
    dirty_ = other.dirty_;
    snapshots_ = std::move(other.snapshots_);
    version_ = other.version_;
    keysVersion_ = other.keysVersion_;
    loggedFrom_ = other.loggedFrom_;
    changes_ = std::move(other.changes_);
    other.changes_.clear();
  }
  return *this;
}

bool Store::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::int32_t Store::getInt(std::string_view key, std::int32_t fallback) const {
  const auto* v = find<std::int32_t>(entries_, key);
  return v != nullptr ? *v : fallback;
}

float Store::getFloat(std::string_view key, float fallback) const {
  const auto* v = find<float>(entries_, key);
  return v != nullptr ? *v : fallback;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
  const auto* v = find<std::string>(entries_, key);
  return v != nullptr ? *v : std::string(fallback);
}

void Store::setInt(std::string_view key, std::int32_t value) { set(key, Value(value)); }
void Store::setFloat(std::string_view key, float value) { set(key, Value(value)); }
void Store::setString(std::string_view key, std::string_view value) {
  // Saving the whole profile sets every string again; most are unchanged, and
  // comparing first spares building a copy only to throw it away.
  const auto* current = find<std::string>(entries_, key);
  if (current != nullptr && *current == value) return;
  set(key, Value(std::in_place_type<std::string>, value));
}

void Store::set(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // A new node leaves every other one, and every Key, where it was.
    entries_.emplace(std::string(key), std::move(value));
    keysVersion_ = version_;
    dirty_ = true;
  } else {
    assign(it, std::move(value));
  }
}

void Store::assign(Entries::iterator it, Value value) {
  if (sameValue(it->second, value)) return;
  it->second = std::move(value);
  // A runaway number of changes between two snapshots is forgotten rather than kept.
  if (changes_.size() > 4 * entries_.size() + 64) {
    changes_.clear();
    loggedFrom_ = version_;
  }
  changes_.push_back({version_, it});
  dirty_ = true;
}

Entries::iterator Store::locate(Key& key) {
  if (key.layout_ == layout_) return key.at_;
  const auto it = entries_.find(key.name_);
  if (it != entries_.end()) {
    key.layout_ = layout_;
    key.at_ = it;
  }
  return it;
}

void Store::setInt(Key& key, std::int32_t value) {
  const auto it = locate(key);
  if (it == entries_.end()) {
    set(key.name_, Value(value));
  } else {
    assign(it, Value(value));
  }
}

void Store::setString(Key& key, std::string_view value) {
  const auto it = locate(key);
  if (it == entries_.end()) {
    set(key.name_, Value(std::in_place_type<std::string>, value));
    return;
  }
  const auto* current = std::get_if<std::string>(&it->second);
  if (current != nullptr && *current == value) return;
  assign(it, Value(std::in_place_type<std::string>, value));
}

void Store::keysChanged() {
  layout_ = newLayout();  // an erased node may be one a Key points at
  keysVersion_ = version_;
  changes_.clear();  // they may point at erased keys
  loggedFrom_ = version_;
  dirty_ = true;
}

void Store::deleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  keysChanged();
}

void Store::deleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  keysChanged();
}

bool Store::update(Entries& map, std::uint64_t version) const {
  if (version == SnapshotPool::kNoVersion || version < keysVersion_ || version < loggedFrom_) return false;
  for (const Change& change : changes_) {
    if (change.version <= version) continue;
    const auto found = map.find(change.at->first);
    if (found == map.end()) return false;
    const Value& now = change.at->second;
    // Same type: assign the alternative, so a string keeps its buffer.
    if (found->second.index() == now.index() && std::holds_alternative<std::string>(now)) {
      std::get<std::string>(found->second) = std::get<std::string>(now);
    } else {
      found->second = now;
    }
  }
  return true;
}

Snapshot Store::takeSnapshot() {
  dirty_ = false;
  if (!snapshots_) snapshots_ = SnapshotPool::create();  // moved from
  SnapshotPool::Spare spare = snapshots_->takeSpare();
  if (!update(*spare.map, spare.version)) overwrite(*spare.map, entries_);
  const std::uint64_t version = version_++;
  if (version_ > kVersionsLogged) {
    const std::uint64_t forget = version_ - kVersionsLogged;
    if (forget > loggedFrom_) {
      std::erase_if(changes_, [forget](const Change& c) { return c.version <= forget; });
      loggedFrom_ = forget;
    }
  }
  return snapshots_->share(std::move(spare.map), version);
}

}  // namespace arena::prefs
