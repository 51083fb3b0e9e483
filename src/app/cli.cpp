#include "app/cli.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "app/host/sdl/window_app.h"
#include "platform/prefs/profile_error.h"

namespace arena::app {

int run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const Options options = parseOptions(args);
    switch (options.command) {
      case Command::Help:
        std::fputs(kUsage, stdout);
        return kExitOk;
      case Command::Version:
        std::printf("arena %s\n", ARENA_VERSION);
        return kExitOk;
      case Command::Rooms:
        return listRooms();
      case Command::Simulate:
        return simulate(options);
      case Command::PrefsDump:
        return dumpPrefs(options);
      case Command::PrefsSet:
        return setPref(options);
      case Command::Play:
        // A desktop gets the window; without a display the default falls back to headless.
        if (options.window || options.defaulted) return playWindow(options, printLine);
        return playHeadless(options);
    }
  } catch (const UsageError& e) {
    std::fprintf(stderr, "arena: %s (try 'arena --help')\n", e.what());
    return kExitUsage;
  } catch (const prefs::ProfileError& e) {
    std::fprintf(stderr, "arena: %s\n", e.what());
    return kExitProfile;
  }
  return kExitOk;
}

}  // namespace arena::app
