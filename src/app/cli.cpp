#include "app/cli.h"

#include <cstdio>
#include <string_view>

namespace arena::app {
namespace {

constexpr const char* kUsage =
    "Arena - an offline arena shooter.\n"
    "\n"
    "Pick a room in the lobby, pay its fee in coins and fight bots; every kill\n"
    "pays coins and experience. Spend coins on pistols, rifles and knives, and\n"
    "dress your fighter in the cosmetic shops. Progress is kept on this computer.\n"
    "\n"
    "Usage:\n"
    "  arena --help       show this text\n"
    "  arena --version    show the version\n";

}  // namespace

int run(int argc, char** argv) {
  if (argc >= 2) {
    const std::string_view arg = argv[1];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("arena %s\n", ARENA_VERSION);
      return 0;
    }
    std::fprintf(stderr, "arena: unknown option '%s' (try 'arena --help')\n", argv[1]);
    return 2;
  }
  std::fputs(kUsage, stdout);
  std::fputs("\nThe game itself is still being built; this build has the engine only.\n", stdout);
  return 0;
}

}  // namespace arena::app
