#include "app/cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "platform/device/log.h"
#include "platform/prefs/profile_error.h"

namespace arena::app {
namespace {

// A standard stream closed by whoever started us (`arena play >&-`) would be
// the next file the game opens, the profile's lock, and the transcript would
// be written into it: such a stream reads and writes /dev/null instead.
void keepStandardStreamsOpen() {
  for (;;) {
    const int fd = ::open("/dev/null", O_RDWR);
    if (fd < 0) return;
    if (fd > STDERR_FILENO) {
      ::close(fd);
      return;
    }
  }
}

}  // namespace

int run(int argc, char** argv, WindowPlay playInWindow) {
  keepStandardStreamsOpen();
  // A closed output (a pipe into `head`) must never end the game before it
  // saves: writes report EPIPE instead, and the printers stop printing.
  std::signal(SIGPIPE, SIG_IGN);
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
      case Command::ProfileExport:
        return exportProfile(options);
      case Command::ProfileImport:
        return importProfile(options);
      case Command::ProfileReset:
        return resetProfile(options);
      case Command::Play:
        // A desktop gets the window; without a display the default falls back to headless.
        if (options.window || options.defaulted) return playInWindow(options, argv);
        return playHeadless(options);
    }
  } catch (const UsageError& e) {
    std::fprintf(stderr, "arena: %s (try 'arena --help')\n", printable(e.what()).c_str());
    return kExitUsage;
  } catch (const prefs::ProfileError& e) {
    // The message names a folder or file, which may hold any bytes.
    std::fprintf(stderr, "arena: %s\n", printable(e.what()).c_str());
    return kExitProfile;
  } catch (const CommandError& e) {
    std::fprintf(stderr, "arena: %s\n", printable(e.what()).c_str());
    return e.exitCode;
  }
  return kExitOk;
}

}  // namespace arena::app
