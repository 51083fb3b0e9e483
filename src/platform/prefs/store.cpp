#include "platform/prefs/store.h"

#include <utility>

namespace arena::prefs {

namespace {

template <typename T>
const T* find(const Entries& entries, std::string_view key) {
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Store::Store(Entries initial) : entries_(std::move(initial)) {}

Store::Store(const Store& other) : entries_(other.entries_), dirty_(other.dirty_) {}

Store& Store::operator=(const Store& other) {
  if (this != &other) *this = Store(other);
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
    entries_.emplace(std::string(key), std::move(value));
    keysVersion_ = version_;
  } else if (sameValue(it->second, value)) {
    return;
  } else {
    it->second = std::move(value);
    // A runaway number of changes between two snapshots is forgotten rather than kept.
    if (changes_.size() > 4 * entries_.size() + 64) {
      changes_.clear();
      loggedFrom_ = version_;
    }
    changes_.push_back({version_, it});
  }
  dirty_ = true;
}

void Store::keysChanged() {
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
