#pragma once
// The `arena` command line.

#include "app/options.h"

namespace arena::app {

// How `play` gets its window: `arena` hands its command line (argv) to the
// window program, `arena-window` opens the window in its own process.
using WindowPlay = int (*)(const Options& options, char** argv);

int run(int argc, char** argv, WindowPlay playInWindow);

}  // namespace arena::app
