#include "platform/prefs/store.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace arena::prefs {

std::uint64_t Store::newLayout() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Store::Store(const Entries& initial) {
  keys_.reserve(initial.size());
  values_.reserve(initial.size());
  for (const auto& [key, value] : initial) {
    keys_.push_back(key);
    values_.push_back(value);
  }
  changedAt_.assign(keys_.size(), 0);
}

// A copy counts its changes afresh, from none.
Store::Store(const Store& other)
    : keys_(other.keys_), values_(other.values_), changedAt_(other.keys_.size(), 0), dirty_(other.dirty_) {}

Store& Store::operator=(const Store& other) {
  if (this != &other) *this = Store(other);
  return *this;
}

// The arrays move whole, and so do their places and the layout that names
// them; the emptied source gets a layout of its own.
Store::Store(Store&& other) noexcept
    : keys_(std::move(other.keys_)),
      values_(std::move(other.values_)),
      changedAt_(std::move(other.changedAt_)),
      layout_(std::exchange(other.layout_, newLayout())),
      dirty_(other.dirty_),
      edits_(other.edits_),
      snapshots_(std::move(other.snapshots_)),
      version_(other.version_),
      keysVersion_(other.keysVersion_),
      loggedFrom_(other.loggedFrom_),
      changes_(std::move(other.changes_)) {
  other.keys_.clear();
  other.values_.clear();
  other.changedAt_.clear();
  other.changes_.clear();
  ++other.edits_;
}

Store& Store::operator=(Store&& other) noexcept {
  if (this != &other) {
    keys_ = std::move(other.keys_);
    values_ = std::move(other.values_);
    changedAt_ = std::move(other.changedAt_);
    other.keys_.clear();
    other.values_.clear();
    other.changedAt_.clear();
    layout_ = std::exchange(other.layout_, newLayout());
    dirty_ = other.dirty_;
    edits_ = std::max(edits_, other.edits_) + 1;  // a number this store's map never showed
    ++other.edits_;
    snapshots_ = std::move(other.snapshots_);
    version_ = other.version_;
    keysVersion_ = other.keysVersion_;
    loggedFrom_ = other.loggedFrom_;
    changes_ = std::move(other.changes_);
    other.changes_.clear();
  }
  return *this;
}

std::size_t Store::find(std::string_view key) const {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key,
                                   [](const std::string& k, std::string_view wanted) { return k < wanted; });
  if (at == keys_.end() || *at != key) return kNowhere;
  return static_cast<std::size_t>(at - keys_.begin());
}

template <typename T>
const T* Store::lookup(std::string_view key) const {
  const std::size_t place = find(key);
  return place == kNowhere ? nullptr : std::get_if<T>(&values_[place]);
}

bool Store::hasKey(std::string_view key) const { return find(key) != kNowhere; }

std::int32_t Store::getInt(std::string_view key, std::int32_t fallback) const {
  const auto* v = lookup<std::int32_t>(key);
  return v != nullptr ? *v : fallback;
}

float Store::getFloat(std::string_view key, float fallback) const {
  const auto* v = lookup<float>(key);
  return v != nullptr ? *v : fallback;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
  const auto* v = lookup<std::string>(key);
  return v != nullptr ? *v : std::string(fallback);
}

const Entries& Store::entries() const {
  if (viewed_ != edits_) {
    copyInto(view_);
    viewed_ = edits_;
  }
  return view_;
}

void Store::setInt(std::string_view key, std::int32_t value) { set(key, Value(value)); }
void Store::setFloat(std::string_view key, float value) { set(key, Value(value)); }
void Store::setString(std::string_view key, std::string_view value) {
  const std::size_t place = find(key);
  writeString(place == kNowhere ? kMissing : static_cast<std::uint32_t>(place), key, value);
}

void Store::relocate(std::uint64_t& layout, std::span<std::uint32_t> places,
                     std::span<const std::string_view> names) const {
  for (std::size_t k = 0; k < places.size(); ++k) {
    const std::size_t place = find(names[k]);
    places[k] = place == kNowhere ? kMissing : static_cast<std::uint32_t>(place);
  }
  layout = layout_;
}

void Store::set(std::string_view key, Value value) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key,
                                   [](const std::string& k, std::string_view wanted) { return k < wanted; });
  const auto place = static_cast<std::size_t>(at - keys_.begin());
  if (at != keys_.end() && *at == key) {
    assign(place, std::move(value));
    return;
  }
  keys_.emplace(at, key);
  values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(place), std::move(value));
  keysChanged();
  changedAt_.insert(changedAt_.begin() + static_cast<std::ptrdiff_t>(place), edits_);
}

void Store::logChange(std::size_t place) {
  // A runaway number of changes between two snapshots is forgotten rather than kept.
  if (changes_.size() >= logLimit()) {
    changes_.clear();
    loggedFrom_ = version_;
  }
  changes_.push_back({version_, place});
  changedAt_[place] = ++edits_;
  dirty_ = true;
}

void Store::assign(std::size_t place, Value value) {
  Value& stored = values_[place];
  if (sameValue(stored, value)) return;
  stored = std::move(value);
  logChange(place);
}

void Store::writeInt(std::uint32_t place, std::string_view name, std::int32_t value) {
  if (place == kMissing) {
    set(name, Value(value));
    return;
  }
  Value& stored = values_[place];
  if (const auto* now = std::get_if<std::int32_t>(&stored); now != nullptr && *now == value) return;
  stored = value;
  logChange(place);
}

// Saving the whole profile sets every string again; most are unchanged, and
// comparing in place spares building a copy only to throw it away.
void Store::writeString(std::uint32_t place, std::string_view name, std::string_view value) {
  if (place == kMissing) {
    set(name, Value(std::in_place_type<std::string>, value));
    return;
  }
  Value& stored = values_[place];
  if (auto* text = std::get_if<std::string>(&stored)) {
    if (*text == value) return;
    text->assign(value);  // keeps its buffer
  } else {
    stored.emplace<std::string>(value);
  }
  logChange(place);
}

// Every place after a new or erased key moves, so the changes logged by
// place and every Key's place are given up together.
void Store::keysChanged() {
  layout_ = newLayout();
  keysVersion_ = version_;
  changes_.clear();
  // The log's room for as many changes as it can hold, given while keys
  // come (as a profile loads), so that a change in play never allocates.
  if (changes_.capacity() < logLimit()) changes_.reserve(std::max(logLimit(), 2 * changes_.capacity()));
  loggedFrom_ = version_;
  ++edits_;
  dirty_ = true;
}

void Store::deleteKey(std::string_view key) {
  const std::size_t place = find(key);
  if (place == kNowhere) return;
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(place));
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(place));
  changedAt_.erase(changedAt_.begin() + static_cast<std::ptrdiff_t>(place));
  keysChanged();
}

void Store::deleteAll() {
  if (keys_.empty()) return;
  keys_.clear();
  values_.clear();
  changedAt_.clear();
  keysChanged();
}

namespace {

// Same type: assign the alternative, so a string keeps its buffer.
inline void copyValue(Value& target, const Value& source) {
  if (target.index() == source.index() && std::holds_alternative<std::string>(source)) {
    std::get<std::string>(target) = std::get<std::string>(source);
  } else {
    target = source;
  }
}

}  // namespace

void Store::copyInto(Entries& target) const {
  // One walk over both: the keys nearly always match; when they do not, the map is made again.
  bool sameKeys = target.size() == keys_.size();
  if (sameKeys) {
    std::size_t i = 0;
    for (auto it = target.begin(); it != target.end() && sameKeys; ++it, ++i) sameKeys = it->first == keys_[i];
  }
  if (!sameKeys) {
    target.clear();
    for (std::size_t i = 0; i < keys_.size(); ++i) target.emplace_hint(target.end(), keys_[i], values_[i]);
    return;
  }
  std::size_t i = 0;
  for (auto& [key, value] : target) {
    if (!sameValue(value, values_[i])) copyValue(value, values_[i]);
    ++i;
  }
}

bool Store::update(SnapshotPool::Slot& spare) const {
  const std::uint64_t version = spare.version;
  if (version == SnapshotPool::kNoVersion || version < keysVersion_ || version < loggedFrom_) return false;
  // Same keys as the store, so the same places (the list is made on the map's first update).
  if (spare.places.size() != spare.map.size()) {
    spare.places.clear();
    for (auto it = spare.map.begin(); it != spare.map.end(); ++it) spare.places.push_back(it);
  }
  if (spare.places.size() != keys_.size()) return false;
  // The log is in version order: the changes the map lacks are its tail,
  // and a place changed twice is copied twice from the same value.
  for (auto it = changes_.rbegin(); it != changes_.rend() && it->version > version; ++it) {
    copyValue(spare.places[it->place]->second, values_[it->place]);
  }
  return true;
}

Snapshot Store::takeSnapshot() {
  dirty_ = false;
  if (!snapshots_) snapshots_ = SnapshotPool::create();  // moved from
  SnapshotPool::Slot& spare = snapshots_->takeSpare();
  if (!update(spare)) {
    copyInto(spare.map);
    spare.places.clear();  // listed again at its next update
  }
  spare.version = version_++;
  // Old changes are forgotten a batch at a time, so a snapshot does not walk the whole log.
  if (version_ > kVersionsLogged && changes_.size() >= kTrimAt) {
    const std::uint64_t forget = version_ - kVersionsLogged;
    if (forget > loggedFrom_) {
      const auto kept = std::partition_point(changes_.begin(), changes_.end(),
                                             [forget](const Change& c) { return c.version <= forget; });
      changes_.erase(changes_.begin(), kept);
      loggedFrom_ = forget;
    }
  }
  return snapshots_->share(spare);
}

}  // namespace arena::prefs
