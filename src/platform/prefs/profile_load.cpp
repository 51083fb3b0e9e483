#include "platform/prefs/profile_load.h"

#include <ctime>
#include <optional>

#include "platform/prefs/format.h"
#include "platform/prefs/profile_error.h"

namespace arena::prefs {

namespace {

// A file that is there and parses, one that is absent, or one that is damaged.
struct Read {
  std::optional<Entries> entries;
  std::optional<ParseError> damage;
};

Read readProfileFile(FileSystem& fs, const std::filesystem::path& file) {
  ReadResult read = fs.readFile(file);
  if (read.error == std::errc::no_such_file_or_directory) return {};
  if (read.error) throw ProfileError("Could not read the profile file " + file.string() + ": " + read.error.message());
  ParseResult parsed = parseProfile(read.bytes);
  if (!parsed.ok()) return {std::nullopt, std::move(parsed.error)};
  return {std::move(parsed.entries), std::nullopt};
}

std::string stamp(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return std::string(buf, n);
}

// Renames `file` to "<name>.damaged-<time>", adding -2, -3... if that is taken.
std::filesystem::path setAside(FileSystem& fs, const std::filesystem::path& file,
                               std::chrono::system_clock::time_point now) {
  const std::string base = file.string() + ".damaged-" + stamp(now);
  constexpr int kMaxTries = 1000;
  for (int n = 1; n <= kMaxTries; ++n) {
    std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
    const std::error_code ec = fs.moveAside(file, target);
    if (!ec) return target;
    if (ec != std::errc::file_exists) {
      throw ProfileError("The profile file " + file.string() + " is damaged and could not be set aside: " +
                         ec.message());
    }
  }
  throw ProfileError("The profile file " + file.string() + " is damaged and could not be set aside: too many damaged copies");
}

std::string whatHappened(const ParseError& damage) {
  if (damage.newerVersion) return "was made by a newer version of Arena";
  return "was damaged (" + damage.describe() + ")";
}

}  // namespace

LoadedProfile loadProfile(FileSystem& fs, const ProfilePaths& paths, std::chrono::system_clock::time_point now) {
  Read main = readProfileFile(fs, paths.main);
  if (main.entries) return {std::move(*main.entries), {}};

  std::optional<std::filesystem::path> mainAside;
  if (main.damage) mainAside = setAside(fs, paths.main, now);

  Read backup = readProfileFile(fs, paths.backup);
  const bool backupMissing = !backup.entries && !backup.damage;
  if (!main.damage && backupMissing) return {};  // a new profile

  std::string firstPart = main.damage ? "Your profile file " + whatHappened(*main.damage) + "; it was kept as " +
                                            mainAside->string()
                                      : "Your profile file " + paths.main.string() + " was missing";
  if (backup.entries) {
    return {std::move(*backup.entries), {firstPart + " and the last good copy was loaded."}};
  }
  if (backupMissing) {
    return {{}, {firstPart + ". There was no earlier copy, so a new profile was started."}};
  }
  const std::filesystem::path backupAside = setAside(fs, paths.backup, now);
  return {{},
          {firstPart + ". Its backup " + whatHappened(*backup.damage) + (main.damage ? " too" : "") +
           "; it was kept as " + backupAside.string() + ". A new profile was started."}};
}

}  // namespace arena::prefs
