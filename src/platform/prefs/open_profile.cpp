/*
 * Opens a profile folder in a fixed order: create it, lock it, prove it writable, load it, then
 * hand the lock to the persistence object. A refused folder, lock or test write is thrown as an
 * error worded for the player, and a lock already taken is released as the exception unwinds.
 * Inspection takes only the load step, in a mode of its own.
 */
#include "platform/prefs/open_profile.h"

#include "platform/prefs/file_persistence.h"
#include "platform/prefs/profile_error.h"
#include "platform/prefs/profile_load.h"
#include "platform/prefs/profile_paths.h"

namespace arena::prefs {

namespace {

std::unique_ptr<FileLock> takeLock(FileSystem& fs, const ProfilePaths& paths) {
  LockResult result = fs.lockExclusive(paths.lock);
  if (result.lock) return std::move(result.lock);
  // This code means the lock is held elsewhere. The pid is absent when no running holder could be
  // read from the file, and the message then leaves it out.
  if (result.error == std::errc::resource_unavailable_try_again) {
    const std::string who = result.holderPid ? " (pid " + std::to_string(*result.holderPid) + ")" : "";
    throw ProfileInUseError("The profile folder " + paths.dir.string() + " is in use by another running Arena" + who +
                            ". Close it first, or use --profile DIR to play with another profile.");
  }
  const std::string lockFile = "The lock file " + paths.lock.string();
  // Tested before the remaining codes: a named pipe, say, sets unfit but leaves error clear, so
  // the last throw would print the text for success.
  if (!result.unfit.empty()) {
    throw ProfileError(lockFile + " is " + result.unfit + ", not a file. Remove it and start again.");
  }
  if (result.error == std::errc::too_many_symbolic_link_levels) {
    throw ProfileError(lockFile + " is a symbolic link, which Arena never writes through. Remove it and start again.");
  }
  if (result.error == std::errc::permission_denied || result.error == std::errc::operation_not_permitted) {
    throw ProfileError(lockFile + " cannot be opened (" + result.error.message() +
                       "): it probably belongs to another user, for example from running Arena with sudo. Remove it "
                       "(or give it back to yourself with chown), and start again.");
  }
  throw ProfileError(lockFile + " cannot be used: " + result.error.message());
}

// Fails now, rather than at the first save, when the folder refuses new files.
void checkWritable(FileSystem& fs, const ProfilePaths& paths) {
  // writeFile replaces whatever has the temp name, so this must run under the lock, or it could
  // remove a file another game is still writing.
  if (auto ec = fs.writeFile(paths.temp, {})) {
    throw ProfileError("Cannot write to the profile folder " + paths.dir.string() + ": " + ec.message());
  }
  (void)fs.remove(paths.temp);
}

}  // namespace

InspectedProfile inspectProfile(const std::filesystem::path& dir, FileSystem& fs,
                                std::chrono::system_clock::time_point now) {
  LoadedProfile loaded = loadProfile(fs, ProfilePaths(dir), now, LoadMode::Inspect);
  return {std::move(loaded.entries), std::move(loaded.notices)};
}

OpenedProfile openProfile(const std::filesystem::path& dir, FileSystem& fs, std::chrono::system_clock::time_point now) {
  if (auto ec = fs.createDirectories(dir)) {
    throw ProfileError("Cannot create the profile folder " + dir.string() + ": " + ec.message());
  }
  ProfilePaths paths(dir);
  std::unique_ptr<FileLock> lock = takeLock(fs, paths);
  checkWritable(fs, paths);
  LoadedProfile loaded = loadProfile(fs, paths, now);
  OpenedProfile opened;
  opened.entries = std::move(loaded.entries);
  opened.notices = std::move(loaded.notices);
  opened.dir = dir;
  // Comes last because it moves from paths and lock, which the steps above need. The folder then
  // stays locked until the persistence is destroyed.
  opened.persistence = std::make_unique<FilePersistence>(fs, std::move(paths), std::move(lock));
  return opened;
}

}  // namespace arena::prefs
