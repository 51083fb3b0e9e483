// `arena-window`: the whole command line with the window in this process.

#include "app/cli.h"
#include "app/commands.h"
#include "app/host/sdl/window_app.h"

namespace {

int playHere(const arena::app::Options& options, char** /*argv*/) {
  return arena::app::playWindow(options, arena::app::printLine);
}

}  // namespace

int main(int argc, char** argv) { return arena::app::run(argc, argv, playHere); }
