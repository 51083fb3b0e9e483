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
  } else if (sameValue(it->second, value)) {
    return;
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

void Store::deleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void Store::deleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

Snapshot Store::takeSnapshot() {
  dirty_ = false;
  return snapshots_->copyOf(entries_);
}

}  // namespace arena::prefs
