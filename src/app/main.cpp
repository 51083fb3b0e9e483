#include "app/cli.h"

int main(int argc, char** argv) { return arena::app::run(argc, argv); }
