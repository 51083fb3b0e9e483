// `arena prefs dump` and `arena prefs set`: for testers and the curious.

#include <cstdio>
#include <string>
#include <type_traits>
#include <variant>

#include "app/commands.h"
#include "app/profile_session.h"
#include "app/profile_text.h"
#include "platform/prefs/number_text.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_dir.h"
#include "platform/prefs/store.h"
#include "profile/known_keys.h"

namespace arena::app {

// Only looks: no lock, no writes, nothing set aside, so it also reads a read-only profile.
int dumpPrefs(const Options& options) {
  prefs::PosixFileSystem posix;
  prefs::FileSystem& fs = options.fileSystem != nullptr ? *options.fileSystem : posix;
  const prefs::InspectedProfile inspected =
      prefs::inspectProfile(prefs::resolveProfileDir(options.profile, prefs::processEnvironment()), fs);
  for (const std::string& line : inspected.notices) printLine(line);
  const prefs::Entries& entries = inspected.entries;
  for (const auto& [key, value] : entries) std::printf("%s\n", dumpLine(key, value).c_str());
  return kExitOk;
}

namespace {

// The value as typed; refused, before the profile is touched, when it is no
// value of its type or one the game never stores under its key.
prefs::Value typedValue(const Options& options) {
  prefs::Value value = options.value;
  if (options.type == "int") {
    const auto i = prefs::parseInt(options.value);
    if (!i) throw UsageError("prefs set: '" + options.value + "' is not a 32-bit whole number");
    value = *i;
  } else if (options.type == "float") {
    const auto f = prefs::parseFloat(options.value);
    if (!f) throw UsageError("prefs set: '" + options.value + "' is not a number");
    value = *f;
  }
  if (const std::string why = keys::whyNeverStored(options.key, value); !why.empty()) {
    throw UsageError("prefs set: " + why + ", not " + options.type + " '" + options.value + "'");
  }
  return value;
}

}  // namespace

int setPref(const Options& options) {
  prefs::Value value = typedValue(options);
  ProfileSession session(options.profile);
  for (const std::string& line : session.notices()) printLine(line);
  prefs::Store store(session.takeEntries());
  std::visit(
      [&](auto&& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) store.setInt(options.key, v);
        if constexpr (std::is_same_v<T, float>) store.setFloat(options.key, v);
        if constexpr (std::is_same_v<T, std::string>) store.setString(options.key, v);
      },
      value);
  auto persistence = session.takePersistence();
  persistence->submit(store.takeSnapshot());
  const bool saved = persistence->waitDurable();
  for (const std::string& line : persistence->takeNotices()) printLine(line);
  if (!saved) throw CommandError(kExitSave, "could not save " + session.dir().string());
  std::printf("set %s\n", shownKey(options.key).c_str());
  return kExitOk;
}

}  // namespace arena::app
