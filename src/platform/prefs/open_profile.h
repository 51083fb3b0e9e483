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

struct InspectedProfile {
  Entries entries;
  std::vector<std::string> notices;  // what loading would recover; nothing was changed
};

// Reads the folder as openProfile would load it, without creating, locking,
// moving or writing anything, so it works on a read-only profile and beside a
// running game. Throws ProfileError when a file exists but cannot be read.
InspectedProfile inspectProfile(const std::filesystem::path& dir, FileSystem& fs,
                                std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Throws ProfileInUseError when another running game holds the folder, and
// ProfileError when the folder cannot be created, written or read.
OpenedProfile openProfile(const std::filesystem::path& dir, FileSystem& fs,
                          std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace arena::prefs
