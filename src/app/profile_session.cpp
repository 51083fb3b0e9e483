/*
 * Opens the profile while constructing, so an open that throws leaves no session behind.
 */
#include "app/profile_session.h"

#include "platform/prefs/profile_dir.h"

namespace arena::app {

// fs_ is declared before opened_, so it is bound when open uses it.
ProfileSession::ProfileSession(const std::optional<std::string>& profileFlag, prefs::FileSystem* fs,
                               decltype(&prefs::openProfile) open)
    : fs_(fs != nullptr ? *fs : posix_),
      opened_(open(prefs::resolveProfileDir(profileFlag, prefs::processEnvironment()), fs_,
                   std::chrono::system_clock::now())) {}

}  // namespace arena::app
