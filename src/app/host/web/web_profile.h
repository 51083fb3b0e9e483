#pragma once
// Opens the profile folder in the browser: as the desktop does (a damaged
// file set aside, the backup used, a notice for the player), but saving
// through WebPersistence. The page has already loaded the folder from
// IndexedDB and holds its Web Lock.

#include <chrono>
#include <filesystem>

#include "platform/prefs/open_profile.h"

namespace arena::web {

// The folder the page mounts on IndexedDB.
inline constexpr const char* kProfileDir = "/profile";

// The signature of prefs::openProfile, so the game setup can take either.
prefs::OpenedProfile openWebProfile(const std::filesystem::path& dir, prefs::FileSystem& fs,
                                    std::chrono::system_clock::time_point now);

}  // namespace arena::web
