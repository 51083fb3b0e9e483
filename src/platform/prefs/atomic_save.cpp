#include "platform/prefs/atomic_save.h"

namespace arena::prefs {

namespace {

std::string name(const std::filesystem::path& p) { return p.filename().string(); }

// The backup is a second name for the current main file, put in place before
// the main name moves on to the new file. It is a convenience: a save goes on
// without it, and the previous backup then stays as it was.
void refreshBackup(FileSystem& fs, const ProfilePaths& paths) {
  (void)fs.remove(paths.backupTemp);  // a leftover from an interrupted save
  if (fs.hardLink(paths.main, paths.backupTemp)) return;  // also the first save: no main yet
  (void)fs.replace(paths.backupTemp, paths.backup);
  // Renaming between two names of one file (the backup already is the main
  // file) succeeds without doing anything, so the temporary name may remain.
  (void)fs.remove(paths.backupTemp);
}

}  // namespace

std::optional<SaveFailure> saveAtomically(FileSystem& fs, const ProfilePaths& paths, std::string_view bytes,
                                          BackupPolicy backup) {
  if (auto ec = fs.writeFile(paths.temp, bytes)) {
    (void)fs.remove(paths.temp);
    return SaveFailure{"writing " + name(paths.temp), ec};
  }
  if (auto ec = fs.syncFile(paths.temp)) {
    (void)fs.remove(paths.temp);
    return SaveFailure{"flushing " + name(paths.temp) + " to the disk", ec};
  }
  if (backup == BackupPolicy::Refresh) refreshBackup(fs, paths);
  if (auto ec = fs.replace(paths.temp, paths.main)) {
    (void)fs.remove(paths.temp);
    return SaveFailure{"renaming " + name(paths.temp) + " to " + name(paths.main), ec};
  }
  if (auto ec = fs.syncDirectory(paths.dir)) return SaveFailure{.step = "flushing the profile folder to the disk", .error = ec, .newInPlace = true};
  return std::nullopt;
}

}  // namespace arena::prefs
