/*
 * Passes the command line to run(), with launchWindow for windowed play.
 */
#include "app/cli.h"
#include "app/window_launch.h"

int main(int argc, char** argv) { return arena::app::run(argc, argv, arena::app::launchWindow); }
