/*
 * Swaps this process for the window program through execv, passing the user's arguments on, and
 * handles the failure if that call returns.
 */
#include "app/window_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/commands.h"
#include "platform/device/log.h"

namespace arena::app {

int launchWindow(const Options& options, char** argv) {
  std::error_code ec;
  // The link gives the real directory even when a PATH lookup left argv[0] without one; argv[0] is
  // the fallback.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path program = (ec ? std::filesystem::path(argv[0]) : self).parent_path() / kWindowProgram;
  std::string path = program.string();
  // These pointers borrow from path and argv, so path must not change before execv. The closing
  // null ends the list.
  std::vector<char*> args{path.data()};
  for (char** a = argv + 1; *a != nullptr; ++a) args.push_back(*a);
  args.push_back(nullptr);
  // What is buffered belongs to this process, not to the one it becomes.
  std::fflush(stdout);
  std::fflush(stderr);
  ::execv(path.c_str(), args.data());
  const std::string why = "cannot start the window (" + path + ": " + std::strerror(errno) + ")";
  if (!options.defaulted) {
    std::fprintf(stderr, "arena: %s\n", printable(why).c_str());
    return kExitUsage;
  }
  printLine("arena: " + why + "; playing headless");
  return playHeadless(options);
}

}  // namespace arena::app
