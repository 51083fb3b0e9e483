#pragma once
// Loads a profile folder, recovering from a damaged main file: the damaged
// file is never deleted or overwritten but kept aside with the time in its
// name, the last good state is loaded, and one notice tells the player. The
// last good state is what the file held before a damaged save record (the
// file is then put back as that state at once), else the backup.

#include <chrono>
#include <string>
#include <vector>

#include "platform/prefs/file_system.h"
#include "platform/prefs/profile_paths.h"
#include "platform/prefs/value.h"

namespace arena::prefs {

struct LoadedProfile {
  Entries entries;
  std::vector<std::string> notices;  // empty, or one line saying what was recovered
};

// Recover changes the folder as described above (the game holds the lock);
// Inspect only reads, changes nothing, and says what the game would do.
enum class LoadMode { Recover, Inspect };

// Throws ProfileError when a file exists but cannot be read, is a symbolic
// link, or a damaged one cannot be set aside: carrying on would risk saving
// over it.
LoadedProfile loadProfile(FileSystem& fs, const ProfilePaths& paths, std::chrono::system_clock::time_point now,
                          LoadMode mode = LoadMode::Recover);

}  // namespace arena::prefs
