/*
 * Builds the profile folder's path from the flag and the lookup it is given, without creating or
 * checking the folder.
 */
#include "platform/prefs/profile_dir.h"

#include <cstdlib>

#include "platform/prefs/profile_error.h"

namespace arena::prefs {

namespace {

std::optional<std::string> nonEmpty(const EnvLookup& env, const char* name) {
  std::optional<std::string> value = env(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

}  // namespace

std::filesystem::path resolveProfileDir(const std::optional<std::string>& profileFlag, const EnvLookup& env) {
  if (profileFlag) {
    // Falling through here would open another profile than the one asked for.
    if (profileFlag->empty()) throw ProfileError("--profile needs a folder name");
    return *profileFlag;
  }
  // Taken as it stands: /tmp/p stays /tmp/p, while an XDG_DATA_HOME of /data gives /data/arena.
  if (auto dir = nonEmpty(env, "ARENA_PROFILE_DIR")) return *dir;
  if (auto data = nonEmpty(env, "XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute()) {
    return std::filesystem::path(*data) / "arena";
  }
  if (auto home = nonEmpty(env, "HOME")) return std::filesystem::path(*home) / ".local" / "share" / "arena";
  throw ProfileError("Cannot tell where to keep the profile: HOME is not set. Use --profile DIR or set ARENA_PROFILE_DIR.");
}

EnvLookup processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    // Copied at once, because a later change to the environment may overwrite or free what getenv
    // points to.
    return std::string(value);
  };
}

}  // namespace arena::prefs
