// `arena profile export|import|reset`: the player's own recovery tools. Each
// opens the profile as a game does, so each takes its lock and none runs
// beside a game; import and reset replace the file in one atomic step, with
// the profile they replace kept as the backup.

#include <filesystem>
#include <string>

#include "app/commands.h"
#include "app/profile_session.h"
#include "platform/prefs/atomic_save.h"
#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_error.h"
#include "profile/known_keys.h"

namespace arena::app {
namespace {

prefs::FileSystem& fileSystem(const Options& options, prefs::PosixFileSystem& posix) {
  return options.fileSystem != nullptr ? *options.fileSystem : posix;
}

// The copy in `file`, checked to be a profile this game could have written.
prefs::Entries readCopy(prefs::FileSystem& fs, const std::string& file) {
  const auto refuse = [&file](const std::string& why) { return CommandError(kExitUsage, file + " " + why); };
  // The player named this file: a link to a copy is followed, unlike the
  // profile's own names. What it leads to is read as a profile file is: a
  // regular file of a profile's size, never a pipe or a device.
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(file, ec);
  if (ec) throw refuse("cannot be read: " + ec.message());
  const prefs::ReadResult read = fs.readFile(real);
  if (read.error) throw refuse("cannot be read: " + read.error.message());
  if (!read.unfit.empty()) throw refuse("is not a profile: it is " + read.unfit);

  const prefs::ParseResult parsed = prefs::parseProfile(read.bytes);
  if (!parsed.ok()) {
    if (parsed.error->newerVersion) throw refuse("was made by a newer version of Arena; this one cannot read it");
    throw refuse("is not a sound Arena profile (" + parsed.error->describe() + ")");
  }
  for (const auto& [key, value] : parsed.entries) {
    if (const std::string why = keys::whyNeverStored(key, value); !why.empty()) {
      throw refuse("is not a profile this game wrote: " + why);
    }
  }
  return parsed.entries;
}

// Puts `entries` in place of the profile; the one it replaces becomes the backup.
void replaceProfile(prefs::FileSystem& fs, const ProfileSession& session, const prefs::Entries& entries) {
  const prefs::ProfilePaths paths(session.dir());
  if (const auto failure = prefs::saveAtomically(fs, paths, prefs::encodeProfile(entries))) {
    throw CommandError(kExitSave, "could not replace the profile " + paths.main.string() + " (" +
                                      failure->describe() + ")");
  }
}

std::string backupName(const ProfileSession& session) { return prefs::ProfilePaths(session.dir()).backup.string(); }

// Writes `bytes` to `file` through a temporary file beside it, so a crash
// leaves the old copy or the new one.
void writeCopy(prefs::FileSystem& fs, const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path temp = file.string() + ".tmp";
  const auto fail = [&](const std::string& step, std::error_code ec) {
    (void)fs.remove(temp);
    return CommandError(kExitSave, "could not write " + file.string() + " (" + step + ": " + ec.message() + ")");
  };
  if (auto ec = fs.writeFile(temp, bytes)) throw fail("writing", ec);
  if (auto ec = fs.syncFile(temp)) throw fail("flushing", ec);
  if (auto ec = fs.replace(temp, file)) throw fail("renaming", ec);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (auto ec = fs.syncDirectory(folder)) {
    throw CommandError(kExitSave, "wrote " + file.string() + ", but its folder could not be flushed to the disk (" +
                                      ec.message() + ")");
  }
}

}  // namespace

int exportProfile(const Options& options) {
  prefs::PosixFileSystem posix;
  prefs::FileSystem& fs = fileSystem(options, posix);
  ProfileSession session(options.profile, options.fileSystem);
  for (const std::string& line : session.notices()) printLine(line);
  const prefs::Entries entries = session.takeEntries();
  if (entries.empty()) throw prefs::ProfileError("There is no profile in " + session.dir().string() + " to export yet.");
  writeCopy(fs, options.file, prefs::encodeProfile(entries));
  printLine("exported " + std::to_string(entries.size()) + " keys to " + options.file);
  return kExitOk;
}

int importProfile(const Options& options) {
  prefs::PosixFileSystem posix;
  prefs::FileSystem& fs = fileSystem(options, posix);
  // Checked before the profile is opened: a bad copy changes nothing.
  const prefs::Entries entries = readCopy(fs, options.file);
  ProfileSession session(options.profile, options.fileSystem);
  for (const std::string& line : session.notices()) printLine(line);
  replaceProfile(fs, session, entries);
  printLine("imported " + std::to_string(entries.size()) + " keys from " + options.file +
            "; the profile it replaced is kept as " + backupName(session));
  return kExitOk;
}

int resetProfile(const Options& options) {
  if (!options.confirmed) throw UsageError("profile reset starts a new profile: add --yes to go ahead");
  prefs::PosixFileSystem posix;
  ProfileSession session(options.profile, options.fileSystem);
  for (const std::string& line : session.notices()) printLine(line);
  // An empty file, not a missing one: a missing file would bring the backup back.
  replaceProfile(fileSystem(options, posix), session, {});
  printLine("started a new profile; the old one is kept as " + backupName(session) +
            " until your next save replaces it ('arena profile import' it to go back)");
  return kExitOk;
}

}  // namespace arena::app
