#include "platform/prefs/store.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace arena::prefs {

namespace {

template <typename T>
const T* lookup(const Entries& entries, std::string_view key) {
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

// The entries' nodes move with the map, and so do their places and the
// layout that names them; the emptied source gets a layout of its own.
Store::Store(Store&& other) noexcept
    : entries_(std::move(other.entries_)),
      places_(std::move(other.places_)),
      placesListed_(std::exchange(other.placesListed_, false)),
      layout_(std::exchange(other.layout_, newLayout())),
      dirty_(other.dirty_),
      snapshots_(std::move(other.snapshots_)),
      version_(other.version_),
      keysVersion_(other.keysVersion_),
      loggedFrom_(other.loggedFrom_),
      changes_(std::move(other.changes_)) {
  other.places_.clear();
  other.changes_.clear();
}

Store& Store::operator=(Store&& other) noexcept {
  if (this != &other) {
    entries_ = std::move(other.entries_);
    places_ = std::move(other.places_);
    other.places_.clear();
    placesListed_ = std::exchange(other.placesListed_, false);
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
  const auto* v = lookup<std::int32_t>(entries_, key);
  return v != nullptr ? *v : fallback;
}

float Store::getFloat(std::string_view key, float fallback) const {
  const auto* v = lookup<float>(entries_, key);
  return v != nullptr ? *v : fallback;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
  const auto* v = lookup<std::string>(entries_, key);
  return v != nullptr ? *v : std::string(fallback);
}

void Store::setInt(std::string_view key, std::int32_t value) { set(key, Value(value)); }
void Store::setFloat(std::string_view key, float value) { set(key, Value(value)); }
void Store::setString(std::string_view key, std::string_view value) {
  // Saving the whole profile sets every string again; most are unchanged, and
  // comparing first spares building a copy only to throw it away.
  const auto* current = lookup<std::string>(entries_, key);
  if (current != nullptr && *current == value) return;
  set(key, Value(std::in_place_type<std::string>, value));
}

const std::vector<Entries::iterator>& Store::places() {
  if (!placesListed_) {
    places_.clear();
    places_.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) places_.push_back(it);
    placesListed_ = true;
  }
  return places_;
}

std::size_t Store::find(std::string_view key) {
  const auto& list = places();
  const auto at = std::lower_bound(list.begin(), list.end(), key,
                                   [](Entries::iterator e, std::string_view k) { return e->first < k; });
  if (at == list.end() || (*at)->first != key) return kNowhere;
  return static_cast<std::size_t>(at - list.begin());
}

std::size_t Store::locate(Key& key) {
  if (key.layout_ == layout_) return key.place_;
  const std::size_t place = find(key.name_);
  if (place != kNowhere) {
    key.layout_ = layout_;
    key.place_ = place;
  }
  return place;
}

void Store::set(std::string_view key, Value value) {
  const std::size_t place = find(key);
  if (place == kNowhere) {
    entries_.emplace(std::string(key), std::move(value));
    keysChanged();
  } else {
    assign(place, std::move(value));
  }
}

void Store::assign(std::size_t place, Value value) {
  Value& stored = places_[place]->second;
  if (sameValue(stored, value)) return;
  stored = std::move(value);
  // A runaway number of changes between two snapshots is forgotten rather than kept.
  if (changes_.size() > 4 * entries_.size() + 64) {
    changes_.clear();
    loggedFrom_ = version_;
  }
  changes_.push_back({version_, place});
  dirty_ = true;
}

void Store::setInt(Key& key, std::int32_t value) {
  const std::size_t place = locate(key);
  if (place == kNowhere) {
    set(key.name_, Value(value));
  } else {
    assign(place, Value(value));
  }
}

void Store::setString(Key& key, std::string_view value) {
  const std::size_t place = locate(key);
  if (place == kNowhere) {
    set(key.name_, Value(std::in_place_type<std::string>, value));
    return;
  }
  const auto* current = std::get_if<std::string>(&places_[place]->second);
  if (current != nullptr && *current == value) return;
  assign(place, Value(std::in_place_type<std::string>, value));
}

// Every place after a new or erased key moves, so the changes logged by
// place, the list of places and every Key's place are given up together.
void Store::keysChanged() {
  layout_ = newLayout();
  placesListed_ = false;
  keysVersion_ = version_;
  changes_.clear();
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

bool Store::update(SnapshotPool::Spare& spare) {
  const std::uint64_t version = spare.version;
  if (version == SnapshotPool::kNoVersion || version < keysVersion_ || version < loggedFrom_) return false;
  // Same keys as the store, so the same places (the list is made on the map's first update).
  if (spare.places.size() != spare.map->size()) {
    spare.places.clear();
    for (auto it = spare.map->begin(); it != spare.map->end(); ++it) spare.places.push_back(it);
  }
  if (spare.places.size() != entries_.size()) return false;
  for (const Change& change : changes_) {
    if (change.version <= version) continue;
    Value& target = spare.places[change.place]->second;
    const Value& now = places_[change.place]->second;
    // Same type: assign the alternative, so a string keeps its buffer.
    if (target.index() == now.index() && std::holds_alternative<std::string>(now)) {
      std::get<std::string>(target) = std::get<std::string>(now);
    } else {
      target = now;
    }
  }
  return true;
}

Snapshot Store::takeSnapshot() {
  dirty_ = false;
  if (!snapshots_) snapshots_ = SnapshotPool::create();  // moved from
  SnapshotPool::Spare spare = snapshots_->takeSpare();
  if (!update(spare)) {
    overwrite(*spare.map, entries_);
    spare.places.clear();  // listed again at its next update
  }
  spare.version = version_++;
  if (version_ > kVersionsLogged) {
    const std::uint64_t forget = version_ - kVersionsLogged;
    if (forget > loggedFrom_) {
      std::erase_if(changes_, [forget](const Change& c) { return c.version <= forget; });
      loggedFrom_ = forget;
    }
  }
  return snapshots_->share(std::move(spare));
}

}  // namespace arena::prefs
