#pragma once
// Loads a profile folder, recovering from a damaged main file: the damaged
// file is never deleted or overwritten but renamed aside with the time in its
// name, the backup is used when it reads, and one notice tells the player.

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

// Throws ProfileError when a file exists but cannot be read, or a damaged one
// cannot be set aside: carrying on would risk saving over it.
LoadedProfile loadProfile(FileSystem& fs, const ProfilePaths& paths, std::chrono::system_clock::time_point now);

}  // namespace arena::prefs
