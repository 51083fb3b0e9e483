#pragma once
// Opens the player's profile folder for one run of the command: resolves
// where it is, takes its lock and loads it (recovering a damaged file).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"

namespace arena::app {

class ProfileSession {
 public:
  // Throws prefs::ProfileError (and ProfileInUseError) with a message for the player.
  // `fs`, when given, is used instead of the real disk and must outlive the session.
  // `open` makes the persistence (the writer thread by default).
  explicit ProfileSession(const std::optional<std::string>& profileFlag, prefs::FileSystem* fs = nullptr,
                          decltype(&prefs::openProfile) open = &prefs::openProfile);

  const std::filesystem::path& dir() const { return opened_.dir; }
  prefs::Entries takeEntries() { return std::move(opened_.entries); }
  std::unique_ptr<prefs::Persistence> takePersistence() { return std::move(opened_.persistence); }
  const std::vector<std::string>& notices() const { return opened_.notices; }

 private:
  // The persistence writes through fs_, so whoever takes it must not outlive this session.
  prefs::PosixFileSystem posix_;
  prefs::FileSystem& fs_;
  prefs::OpenedProfile opened_;
};

}  // namespace arena::app
