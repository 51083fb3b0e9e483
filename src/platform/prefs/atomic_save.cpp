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
  if (fs.replace(paths.backupTemp, paths.backup)) (void)fs.remove(paths.backupTemp);
}

}  // namespace

std::optional<SaveFailure> saveAtomically(FileSystem& fs, const ProfilePaths& paths, std::string_view bytes) {
  if (auto ec = fs.writeFile(paths.temp, bytes)) {
    (void)fs.remove(paths.temp);
    return SaveFailure{"writing " + name(paths.temp), ec};
  }
  if (auto ec = fs.syncFile(paths.temp)) {
    (void)fs.remove(paths.temp);
    return SaveFailure{"flushing " + name(paths.temp) + " to the disk", ec};
  }
  refreshBackup(fs, paths);
  if (auto ec = fs.replace(paths.temp, paths.main)) {
    (void)fs.remove(paths.temp);
    return SaveFailure{"renaming " + name(paths.temp) + " to " + name(paths.main), ec};
  }
  if (auto ec = fs.syncDirectory(paths.dir)) return SaveFailure{"flushing the profile folder to the disk", ec, true};
  return std::nullopt;
}

}  // namespace arena::prefs
