#pragma once
// Replaces the profile file in one atomic step, keeping the previous contents
// as the backup. A crash at any point leaves the main file holding either the
// complete old contents or the complete new ones.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/prefs/file_system.h"
#include "platform/prefs/profile_paths.h"

namespace arena::prefs {

struct SaveFailure {
  std::string step;  // e.g. "writing prefs.txt.tmp"
  std::error_code error;
  // Trying again cannot help (the folder is no longer this game's to write):
  // the writer stops saving instead of retrying.
  bool permanent = false;
  // The new contents are in place already but may not be on the disk (a
  // failed flush after the rename or append): the earlier save is gone.
  bool newInPlace = false;

  std::string describe() const { return error ? step + ": " + error.message() : step; }
};

// What becomes of the backup: normally it moves on to the main file being
// replaced; Keep leaves it as it is (when the main file is a damaged one).
enum class BackupPolicy { Refresh, Keep };

// Returns nullopt once the new contents are durable. On failure the old main
// file is still in place, except after a failed folder sync, when the new
// contents are in place but may not have reached the disk.
std::optional<SaveFailure> saveAtomically(FileSystem& fs, const ProfilePaths& paths, std::string_view bytes,
                                          BackupPolicy backup = BackupPolicy::Refresh);

}  // namespace arena::prefs
