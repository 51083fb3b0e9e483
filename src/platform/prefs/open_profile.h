#pragma once
// Opens a profile folder for the game: creates it, takes its lock, loads the
// profile (recovering from a damaged file) and starts the background writer.
//
//   PosixFileSystem fs;  // must outlive the profile's persistence
//   auto dir = resolveProfileDir(flag, processEnvironment());
//   OpenedProfile profile = openProfile(dir, fs);
//   Store store(std::move(profile.entries));
//   for (auto& line : profile.notices) log.notice(line);

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/file_system.h"
#include "platform/prefs/persistence.h"
#include "platform/prefs/value.h"

namespace arena::prefs {

struct OpenedProfile {
  Entries entries;
  std::unique_ptr<Persistence> persistence;  // holds the folder's lock while it lives
  std::vector<std::string> notices;          // what recovery did, for the player
  std::filesystem::path dir;
};

// Throws ProfileInUseError when another running game holds the folder, and
// ProfileError when the folder cannot be created, written or read.
OpenedProfile openProfile(const std::filesystem::path& dir, FileSystem& fs,
                          std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace arena::prefs
