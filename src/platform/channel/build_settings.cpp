/*
 * Turns "name = value" text into a map of strings and reads typed values out of it. read loads a
 * file and hands its bytes to parse, which fills values_; text, flag and integer then look names
 * up through find. A value that is present but malformed goes through report, which needs the log
 * given at parse time. That log is held by plain pointer, so it must outlive the flag and integer
 * calls.
 */
#include "platform/channel/build_settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/device/log.h"

namespace arena {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  // Text with no character outside kBlanks ends here, so the last-character search below is sure
  // to succeed. For " a b " first is 1 and the last is 3, giving substr(1, 3), "a b".
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::filesystem::path BuildSettings::defaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* chosen = std::getenv("ARENA_BUILD_SETTINGS"); chosen != nullptr && *chosen != '\0') {
    return chosen;
  }
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the working directory stands in for the executable's folder.
  // Should that fail too, the folder is empty and the result is the bare file name.
  const std::filesystem::path folder = error ? std::filesystem::current_path(error) : exe.parent_path();
  return folder / "arena-build.conf";
}

BuildSettings BuildSettings::parse(std::string_view text, Log* log) {
  BuildSettings settings;
  settings.log_ = log;
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first name and make
  // its lookup fail.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number in a report matches the
    // line in the file.
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // The last line may lack a newline; then the whole rest is consumed, since npos + 1 would wrap
    // to 0 and the loop would never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    // Splits at the first '=', so "a = b = c" gives the name "a" and the value "b = c". A line
    // without '=' and one with nothing before it both end up with an empty name.
    const std::string_view name = equals == std::string_view::npos ? std::string_view{} : trimmed(line.substr(0, equals));
    if (name.empty()) {
      if (log != nullptr) {
        log->error("build settings: line " + std::to_string(number) + " is not \"name = value\"; ignored");
      }
      continue;
    }
    // "name =" stores an empty value, which counts as present: text returns it, while flag and
    // integer report it and fall back.
    settings.values_[std::string(name)] = std::string(trimmed(line.substr(equals + 1)));
  }
  return settings;
}

BuildSettings BuildSettings::read(const std::filesystem::path& path, Log* log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    BuildSettings none;
    none.log_ = log;
    return none;
  }
  std::string text;
  // The final read usually comes up short and fails, so the loop also checks gcount to keep the
  // tail: 5000 bytes arrive as 4096 and then 904.
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  return parse(text, log);
}

std::optional<std::string_view> BuildSettings::find(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return std::string_view(it->second);
}

void BuildSettings::report(std::string_view name, std::string_view expected) const {
  if (log_ == nullptr) return;
  log_->error("build settings: " + std::string(name) + " is not " + std::string(expected) + "; the default stands");
}

std::string BuildSettings::text(std::string_view name, std::string_view fallback) const {
  return std::string(find(name).value_or(fallback));
}

bool BuildSettings::flag(std::string_view name, bool fallback) const {
  const std::optional<std::string_view> value = find(name);
  if (!value) return fallback;
  if (*value == "true") return true;
  if (*value == "false") return false;
  report(name, "true or false");
  return fallback;
}

std::int32_t BuildSettings::integer(std::string_view name, std::int32_t fallback) const {
  const std::optional<std::string_view> value = find(name);
  if (!value) return fallback;
  std::int32_t parsed = 0;
  const char* end = value->data() + value->size();
  const auto [stop, error] = std::from_chars(value->data(), end, parsed);
  // "12x" parses but stops before the end, and 3000000000 is out of range; both are reported. A
  // leading '-' is accepted, a leading '+' is not.
  if (error != std::errc{} || stop != end) {
    report(name, "a whole number");
    return fallback;
  }
  return parsed;
}

}  // namespace arena
