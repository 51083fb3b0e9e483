#include "app/profile_session.h"

#include "platform/prefs/profile_dir.h"

namespace arena::app {

ProfileSession::ProfileSession(const std::optional<std::string>& profileFlag, prefs::FileSystem* fs)
    : fs_(fs != nullptr ? *fs : posix_),
      opened_(prefs::openProfile(prefs::resolveProfileDir(profileFlag, prefs::processEnvironment()), fs_)) {}

}  // namespace arena::app
