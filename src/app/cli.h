#pragma once
// The `arena` command line.

namespace arena::app {

int run(int argc, char** argv);

}  // namespace arena::app
