#pragma once
// The in-memory preferences store the game reads and writes. Writes only touch
// memory and mark the store dirty; the engine hands a snapshot to the
// persistence layer at the end of the frame in which it changed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/snapshot_pool.h"
#include "platform/prefs/value.h"

namespace arena::prefs {

class Store {
 public:
  Store() = default;
  explicit Store(Entries initial);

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
  Snapshot takeSnapshot();

 private:
  void set(std::string_view key, Value value);

  Entries entries_;
  bool dirty_ = false;
  std::shared_ptr<SnapshotPool> snapshots_ = SnapshotPool::create();
};

}  // namespace arena::prefs
