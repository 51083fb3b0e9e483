#pragma once
// The in-memory preferences store the game reads and writes. Writes only touch
// memory and mark the store dirty; the engine hands a snapshot to the
// persistence layer at the end of the frame in which it changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/snapshot_pool.h"
#include "platform/prefs/value.h"

namespace arena::prefs {

class Store {
 public:
  // Key names that remember where their entries are, for code that writes
  // the same keys again and again (the profile's save writes nineteen at
  // every kill): a write through one goes straight to the entry instead of
  // searching the keys, until a key comes or goes in that store. The set
  // keeps one layout number and its places side by side, so a save reads a
  // line or two of them rather than one per key; the names are read only
  // when the places are found again. Reads and writes by name and through a
  // set see the same entries.
  template <std::size_t N>
  class KeySet {
   public:
    explicit KeySet(const std::array<std::string_view, N>& names) : names_(names) {}
    explicit KeySet(std::string_view name)
      requires(N == 1)
        : names_{name} {}

   private:
    friend class Store;
    std::uint64_t layout_ = 0;  // the store layout `places_` belong to; 0: none
    std::array<std::uint32_t, N> places_{};
    std::array<std::string_view, N> names_;
  };
  using Key = KeySet<1>;

  Store() = default;
  explicit Store(const Entries& initial);
  // A copy starts its own snapshots; moving keeps them (the arrays move whole).
  Store(const Store& other);
  Store& operator=(const Store& other);
  Store(Store&& other) noexcept;
  Store& operator=(Store&& other) noexcept;
  ~Store() = default;

  bool hasKey(std::string_view key) const;
  // A missing key, or a key holding another type, reads as the fallback.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0F) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;

  // A set replaces the key's value and type. Setting the value a key already
  // holds changes nothing and does not mark the store dirty.
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  template <std::size_t N>
  void setInt(KeySet<N>& keys, std::size_t i, std::int32_t value) {
    if (keys.layout_ != layout_) relocate(keys.layout_, keys.places_, keys.names_);
    writeInt(keys.places_[i], keys.names_[i], value);
  }
  template <std::size_t N>
  void setString(KeySet<N>& keys, std::size_t i, std::string_view value) {
    if (keys.layout_ != layout_) relocate(keys.layout_, keys.places_, keys.names_);
    writeString(keys.places_[i], keys.names_[i], value);
  }
  void setInt(Key& key, std::int32_t value) { setInt(key, 0, value); }
  void setString(Key& key, std::string_view value) { setString(key, 0, value); }
  void deleteKey(std::string_view key);
  void deleteAll();

  std::size_t size() const { return keys_.size(); }
  // How many changes this store has had: a mark to ask unchangedSince() about.
  std::uint64_t edits() const { return edits_; }
  // Whether every key of `keys` is in this store, where the set last found
  // it, and has not changed since edits() read `edit`. Lets a writer that
  // remembers what it wrote skip comparing the store's values (the
  // profile's save): any other write to one of those keys, a key coming or
  // going, or another store's contents moved in, answers false.
  template <std::size_t N>
  bool unchangedSince(const KeySet<N>& keys, std::uint64_t edit) const {
    if (keys.layout_ != layout_) return false;
    for (const std::uint32_t place : keys.places_) {
      if (place == kMissing || changedAt_[place] > edit) return false;
    }
    return true;
  }
  // The contents as a sorted map, for the file format and the tools: made
  // again on the first call after a change, and valid until the next change.
  const Entries& entries() const;
  bool dirty() const { return dirty_; }
  // The current contents as an immutable snapshot; clears the dirty flag.
  // Made from a recycled map, updated with only the keys changed since the
  // version that map holds (a kill changes two or three of the profile's
  // keys), or copied whole when keys came or went since.
  Snapshot takeSnapshot();

 private:
  // A change of the value at a place, made while `version` was the next snapshot's.
  struct Change {
    std::uint64_t version;
    std::size_t place;
  };
  // Changes older than this many snapshots may be forgotten; a map that old may be copied whole.
  static constexpr std::uint64_t kVersionsLogged = 8;
  // The log is trimmed once it holds this many changes.
  static constexpr std::size_t kTrimAt = 64;

  static constexpr std::size_t kNowhere = SIZE_MAX;

  void set(std::string_view key, Value value);
  // Stores `value` at the existing entry's place unless it holds it already.
  void assign(std::size_t place, Value value);
  void logChange(std::size_t place);
  // The most changes the log holds: past it, it starts again.
  std::size_t logLimit() const { return 4 * keys_.size() + 65; }
  // The place of the entry named `key` in key order, or kNowhere.
  std::size_t find(std::string_view key) const;
  template <typename T>
  const T* lookup(std::string_view key) const;
  // A set's places, found again after keys came or went.
  [[gnu::cold]] void relocate(std::uint64_t& layout, std::span<std::uint32_t> places,
                              std::span<const std::string_view> names) const;
  static constexpr std::uint32_t kMissing = UINT32_MAX;  // a set's key not in the store
  // Writes through a place found before (kMissing: the key `name` is added).
  void writeInt(std::uint32_t place, std::string_view name, std::int32_t value);
  void writeString(std::uint32_t place, std::string_view name, std::string_view value);
  void keysChanged();  // a key came or went
  // Brings `spare`, a copy of version `spare.version`, up to date; false when it cannot.
  bool update(SnapshotPool::Slot& spare) const;
  // Makes `target` hold this store's entries, reusing its nodes where the keys match.
  void copyInto(Entries& target) const;

  // Names the entries' places: a new one whenever they may have moved (a
  // key added or erased, the store copied, moved or rebuilt), so no Key
  // keeps a place that now holds another entry or belongs to another store.
  static std::uint64_t newLayout();

  // The entries in key order, keys and values apart: a save's twenty writes
  // compare values that lie side by side in a few cache lines, and look at
  // no key.
  std::vector<std::string> keys_;
  std::vector<Value> values_;
  // By place, the edits_ count that entry's last change made (read by unchangedSince).
  std::vector<std::uint64_t> changedAt_;
  std::uint64_t layout_ = newLayout();
  bool dirty_ = false;
  std::uint64_t edits_ = 0;  // counts every change, so entries() knows when its map is old
  mutable Entries view_;
  mutable std::uint64_t viewed_ = UINT64_MAX;  // the edits_ that view_ shows
  std::shared_ptr<SnapshotPool> snapshots_ = SnapshotPool::create();
  std::uint64_t version_ = 0;           // the version the next snapshot holds
  std::uint64_t keysVersion_ = 0;       // the version in which a key last came or went
  std::uint64_t loggedFrom_ = 0;        // changes_ has every change of versions after this one
  std::vector<Change> changes_;
};

}  // namespace arena::prefs
