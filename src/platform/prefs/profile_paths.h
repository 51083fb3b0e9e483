#pragma once
// The names of the files in a profile folder.

#include <filesystem>
#include <utility>

namespace arena::prefs {

struct ProfilePaths {
  explicit ProfilePaths(std::filesystem::path folder)
      : dir(std::move(folder)),
        main(dir / "prefs.txt"),
        backup(dir / "prefs.txt.bak"),
        temp(dir / "prefs.txt.tmp"),
        backupTemp(dir / "prefs.txt.bak.tmp"),
        lock(dir / "prefs.lock") {}

  std::filesystem::path dir;
  std::filesystem::path main;        // the current profile
  std::filesystem::path backup;      // the profile as it was before the last save
  std::filesystem::path temp;        // the next profile, until it is complete on the disk
  std::filesystem::path backupTemp;  // the next backup, until it replaces the old one
  std::filesystem::path lock;        // held by the running game
};

}  // namespace arena::prefs
