#pragma once
// Where the profile folder is: --profile DIR, else $ARENA_PROFILE_DIR, else
// $XDG_DATA_HOME/arena, else $HOME/.local/share/arena. Empty variables count as
// unset, and a relative XDG_DATA_HOME is ignored, as the XDG rules ask.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace arena::prefs {

// Looks up an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// Throws ProfileError when --profile is given empty, or when none of the above is set.
std::filesystem::path resolveProfileDir(const std::optional<std::string>& profileFlag, const EnvLookup& env);

// Reads the real process environment (std::getenv): call it at startup, before
// any thread could change the environment.
EnvLookup processEnvironment();

}  // namespace arena::prefs
