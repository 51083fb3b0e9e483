#pragma once
// The in-memory preferences store the game reads and writes. Writes only touch
// memory and mark the store dirty; the engine hands a snapshot to the
// persistence layer at the end of the frame in which it changed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/snapshot_pool.h"
#include "platform/prefs/value.h"

namespace arena::prefs {

class Store {
 public:
  // A key name that remembers where its entry is, for code that writes the
  // same keys again and again (the profile writes twenty at every kill): a
  // write through it goes straight to the entry instead of searching the
  // keys, for as long as the entry exists in the same store. Reads and
  // writes by name and by Key see the same entries.
  class Key {
   public:
    explicit Key(std::string_view name) : name_(name) {}
    std::string_view name() const { return name_; }

   private:
    friend class Store;
    std::string_view name_;
    std::uint64_t layout_ = 0;  // the store layout `at_` belongs to; 0: none
    Entries::iterator at_;
  };

  Store() = default;
  explicit Store(Entries initial);
  // A copy starts its own snapshots; moving keeps them (a map's nodes stay put when it moves).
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
  void setInt(Key& key, std::int32_t value);
  void setString(Key& key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  const Entries& entries() const { return entries_; }
  bool dirty() const { return dirty_; }
  // The current contents as an immutable snapshot; clears the dirty flag.
  // Made from a recycled map, updated with only the keys changed since the
  // version that map holds (a kill changes two or three of the profile's
  // keys), or copied whole when keys came or went since.
  Snapshot takeSnapshot();

 private:
  // A change of a key's value, made while `version` was the next snapshot's.
  struct Change {
    std::uint64_t version;
    Entries::iterator at;
  };
  // Changes older than this many snapshots are forgotten; a map that old is copied whole.
  static constexpr std::uint64_t kVersionsLogged = 8;

  void set(std::string_view key, Value value);
  // Stores `value` in the existing entry `it` unless it holds it already.
  void assign(Entries::iterator it, Value value);
  // The entry `key` names, or end(); remembered in `key` for the next time.
  Entries::iterator locate(Key& key);
  void keysChanged();  // a key came or went
  // Brings `map`, a copy of version `version`, up to date; false when it cannot.
  bool update(Entries& map, std::uint64_t version) const;

  // Names the entries' places: a new one whenever an entry may have left
  // them (a key erased, the store copied, moved or rebuilt), so no Key keeps
  // pointing at an entry that is gone or that another store now owns.
  static std::uint64_t newLayout();

  Entries entries_;
  std::uint64_t layout_ = newLayout();
  bool dirty_ = false;
  std::shared_ptr<SnapshotPool> snapshots_ = SnapshotPool::create();
  std::uint64_t version_ = 0;           // the version the next snapshot holds
  std::uint64_t keysVersion_ = 0;       // the version in which a key last came or went
  std::uint64_t loggedFrom_ = 0;        // changes_ has every change of versions after this one
  std::vector<Change> changes_;
};

}  // namespace arena::prefs
