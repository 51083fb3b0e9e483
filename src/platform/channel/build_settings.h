#pragma once
// The channel's build settings: a text file of "name = value" lines that a
// published build ships with its own values. Blank lines and lines starting
// with '#' are skipped; names and values are trimmed; the last line for a
// name wins. A missing file, a missing name or a malformed value leaves the
// reader's default. Problems are reported by line number and name only,
// never with the value: some values are keys that must not reach the log.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace arena {

class Log;

class BuildSettings {
 public:
  // The file the build reads: $ARENA_BUILD_SETTINGS when set, otherwise
  // "arena-build.conf" in the folder that holds the executable.
  static std::filesystem::path defaultPath();

  static BuildSettings parse(std::string_view text, Log* log = nullptr);
  static BuildSettings read(const std::filesystem::path& path, Log* log = nullptr);

  bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
  std::string text(std::string_view name, std::string_view fallback) const;
  // "true" or "false".
  bool flag(std::string_view name, bool fallback) const;
  // A decimal 32-bit integer.
  std::int32_t integer(std::string_view name, std::int32_t fallback) const;

 private:
  std::optional<std::string_view> find(std::string_view name) const;
  void report(std::string_view name, std::string_view expected) const;

  std::map<std::string, std::string, std::less<>> values_;
  Log* log_ = nullptr;
};

}  // namespace arena
