// `arena prefs dump` and `arena prefs set`: for testers and the curious.

#include <cstdio>
#include <string>

#include "app/commands.h"
#include "app/profile_session.h"
#include "app/profile_text.h"
#include "platform/prefs/number_text.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_dir.h"
#include "platform/prefs/store.h"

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

int setPref(const Options& options) {
  prefs::Store store;
  if (options.type == "int" && !prefs::parseInt(options.value)) {
    throw UsageError("prefs set: '" + options.value + "' is not a 32-bit whole number");
  }
  if (options.type == "float" && !prefs::parseFloat(options.value)) {
    throw UsageError("prefs set: '" + options.value + "' is not a number");
  }
  ProfileSession session(options.profile);
  for (const std::string& line : session.notices()) printLine(line);
  store = prefs::Store(session.takeEntries());
  if (options.type == "int") {
    store.setInt(options.key, *prefs::parseInt(options.value));
  } else if (options.type == "float") {
    store.setFloat(options.key, *prefs::parseFloat(options.value));
  } else {
    store.setString(options.key, options.value);
  }
  auto persistence = session.takePersistence();
  persistence->submit(store.takeSnapshot());
  const bool saved = persistence->waitDurable();
  for (const std::string& line : persistence->takeNotices()) printLine(line);
  if (!saved) {
    std::fprintf(stderr, "arena: could not save %s\n", session.dir().c_str());
    return kExitSave;
  }
  std::printf("set %s\n", shownKey(options.key).c_str());
  return kExitOk;
}

}  // namespace arena::app
