#include "platform/prefs/profile_load.h"

#include <ctime>
#include <optional>

#include "platform/prefs/atomic_save.h"
#include "platform/prefs/format.h"
#include "platform/prefs/profile_error.h"

namespace arena::prefs {

namespace {

// A file that is there and parses, one that is absent, or one that is
// damaged (with the state before its damaged record, when it has one).
struct Read {
  std::optional<Entries> entries;
  std::optional<ParseError> damage;
  std::optional<Entries> lastGood;
};

Read readProfileFile(FileSystem& fs, const std::filesystem::path& file) {
  ReadResult read = fs.readFile(file);
  if (read.error == std::errc::no_such_file_or_directory) return {};
  if (read.error == std::errc::too_many_symbolic_link_levels) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    throw ProfileError("The profile file " + file.string() + " is a symbolic link" +
                       (ec ? std::string() : " to " + target.string()) +
                       ". Arena keeps its files in the profile folder itself and does not follow links there: put "
                       "the file itself in its place, or use --profile DIR with the folder it is in.");
  }
  if (read.error) throw ProfileError("Could not read the profile file " + file.string() + ": " + read.error.message());
  if (!read.unfit.empty()) return {std::nullopt, ParseError{0, "it is " + read.unfit + ", not a profile file", false}, std::nullopt};
  ParseResult parsed = parseProfile(read.bytes);
  if (parsed.ok()) return {std::move(parsed.entries), std::nullopt, std::nullopt};
  Read damaged{std::nullopt, std::move(parsed.error), std::nullopt};
  if (parsed.damagedRecord) damaged.lastGood = std::move(parsed.entries);
  return damaged;
}

std::string stamp(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return std::string(buf, n);
}

enum class Aside { Move, Link };

// Keeps `file` as "<name>.damaged-<time>" (adding -2, -3... if that is
// taken): renamed there, or given it as a second name, so the file stays too.
std::filesystem::path setAside(FileSystem& fs, const std::filesystem::path& file,
                               std::chrono::system_clock::time_point now, Aside how = Aside::Move) {
  const std::string base = file.string() + ".damaged-" + stamp(now);
  constexpr int kMaxTries = 1000;
  for (int n = 1; n <= kMaxTries; ++n) {
    std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
    const std::error_code ec = how == Aside::Link ? fs.hardLink(file, target) : fs.moveAside(file, target);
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

constexpr const char* kLeftAsItIs = "; it was left as it is (this only looks; the game keeps it aside when it starts)";

// A save record is damaged, and complete saves follow it: the file up to that
// record is newer than the backup (the backup is the file this one replaced),
// so that is what is loaded. The damaged file is kept under a second name,
// then the main name is moved on to the good state, backup untouched, so the
// next start is clean and a crash in between loses nothing.
LoadedProfile recoverFromRecord(FileSystem& fs, const ProfilePaths& paths, std::chrono::system_clock::time_point now,
                                LoadMode mode, Read main) {
  const std::string what = "Your profile file " + whatHappened(*main.damage);
  const std::string loaded = " and your progress up to the damaged save was loaded.";
  if (mode == LoadMode::Inspect) return {std::move(*main.lastGood), {what + kLeftAsItIs + loaded}};
  const std::filesystem::path aside = setAside(fs, paths.main, now, Aside::Link);
  if (auto failure = saveAtomically(fs, paths, encodeProfile(*main.lastGood), BackupPolicy::Keep)) {
    throw ProfileError("The profile file " + paths.main.string() + " is damaged (kept as " + aside.string() +
                       ") and its good part could not be written back: " + failure->describe());
  }
  return {std::move(*main.lastGood), {what + "; it was kept as " + aside.string() + loaded}};
}

}  // namespace

LoadedProfile loadProfile(FileSystem& fs, const ProfilePaths& paths, std::chrono::system_clock::time_point now,
                          LoadMode mode) {
  const bool inspect = mode == LoadMode::Inspect;
  Read main = readProfileFile(fs, paths.main);
  if (main.entries) return {std::move(*main.entries), {}};
  if (main.lastGood) return recoverFromRecord(fs, paths, now, mode, std::move(main));

  std::optional<std::filesystem::path> mainAside;
  if (main.damage && !inspect) mainAside = setAside(fs, paths.main, now);

  Read backup = readProfileFile(fs, paths.backup);
  if (backup.lastGood) {  // a backup is only ever a whole file; its good part is a good copy
    backup.entries = std::move(backup.lastGood);
    backup.damage.reset();
  }
  const bool backupMissing = !backup.entries && !backup.damage;
  if (!main.damage && backupMissing) return {};  // a new profile

  std::string firstPart = "Your profile file " + paths.main.string() + " was missing";
  if (main.damage) {
    firstPart = "Your profile file " + whatHappened(*main.damage) +
                (inspect ? std::string(kLeftAsItIs) : "; it was kept as " + mainAside->string());
  }
  if (backup.entries) {
    return {std::move(*backup.entries), {firstPart + " and the last good copy was loaded."}};
  }
  const std::string started = inspect ? "would be started." : "was started.";
  if (backupMissing) return {{}, {firstPart + ". There was no earlier copy, so a new profile " + started}};
  const std::string backupPart = inspect ? "" : "; it was kept as " + setAside(fs, paths.backup, now).string();
  return {{},
          {firstPart + ". Its backup " + whatHappened(*backup.damage) + (main.damage ? " too" : "") + backupPart + ". A new profile " +
           started}};
}

}  // namespace arena::prefs
