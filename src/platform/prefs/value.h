#pragma once
// A stored value: one of the three types the preferences store keeps.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace arena::prefs {

using Value = std::variant<std::int32_t, float, std::string>;

enum class Type { Int = 0, Float = 1, String = 2 };

inline Type typeOf(const Value& v) { return static_cast<Type>(v.index()); }

// Every key with its typed value, sorted by key. Snapshots handed to the writer
// are immutable and shared, so queuing one never copies the map again.
using Entries = std::map<std::string, Value, std::less<>>;
using Snapshot = std::shared_ptr<const Entries>;

}  // namespace arena::prefs
