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
  Store() = default;
  explicit Store(Entries initial);
  // A copy starts its own snapshots; moving keeps them (a map's nodes stay put when it moves).
  Store(const Store& other);
  Store& operator=(const Store& other);
  Store(Store&&) noexcept = default;
  Store& operator=(Store&&) noexcept = default;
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
  void keysChanged();  // a key came or went
  // Brings `map`, a copy of version `version`, up to date; false when it cannot.
  bool update(Entries& map, std::uint64_t version) const;

  Entries entries_;
  bool dirty_ = false;
  std::shared_ptr<SnapshotPool> snapshots_ = SnapshotPool::create();
  std::uint64_t version_ = 0;           // the version the next snapshot holds
  std::uint64_t keysVersion_ = 0;       // the version in which a key last came or went
  std::uint64_t loggedFrom_ = 0;        // changes_ has every change of versions after this one
  std::vector<Change> changes_;
};

}  // namespace arena::prefs
