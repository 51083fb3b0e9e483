#pragma once
// `arena` links none of the window's libraries: a play that wants the window
// becomes `arena-window`, the program beside it, with the same command line.

#include "app/options.h"

namespace arena::app {

inline constexpr const char* kWindowProgram = "arena-window";

// Replaces this process with the window program, so returns only when it
// cannot be started: the default game then plays headless, and an asked-for
// window fails with kExitUsage.
int launchWindow(const Options& options, char** argv);

}  // namespace arena::app
