#include "app/profile_session.h"

#include "platform/prefs/profile_dir.h"

namespace arena::app {

ProfileSession::ProfileSession(const std::optional<std::string>& profileFlag)
    : opened_(prefs::openProfile(prefs::resolveProfileDir(profileFlag, prefs::processEnvironment()), fs_)) {}

}  // namespace arena::app
