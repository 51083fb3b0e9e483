/*
 * Makes the folder, loads what is stored in it and returns the entries and notices with a
 * WebPersistence for later saves.
 */
#include "app/host/web/web_profile.h"

#include "app/host/web/web_persistence.h"
#include "platform/prefs/profile_error.h"
#include "platform/prefs/profile_load.h"
#include "platform/prefs/profile_paths.h"

namespace arena::web {

prefs::OpenedProfile openWebProfile(const std::filesystem::path& dir, prefs::FileSystem& fs,
                                    std::chrono::system_clock::time_point now) {
  if (auto ec = fs.createDirectories(dir)) {
    throw prefs::ProfileError("This browser gives the game no storage (" + ec.message() + ").");
  }
  prefs::ProfilePaths paths(dir);
  prefs::LoadedProfile loaded = prefs::loadProfile(fs, paths, now);
  prefs::OpenedProfile opened;
  opened.entries = std::move(loaded.entries);
  opened.notices = std::move(loaded.notices);
  opened.dir = dir;
  // `paths` is moved from here, so loading comes first. The persistence keeps using `fs`, which
  // must outlive the returned profile.
  opened.persistence = std::make_unique<WebPersistence>(fs, std::move(paths));
  return opened;
}

}  // namespace arena::web
