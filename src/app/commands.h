#pragma once
// The commands of `arena`; each returns the process exit code.

#include <functional>
#include <stdexcept>
#include <string>

#include "app/options.h"

namespace arena::app {

// A command that cannot go on: cli.cpp prints the one-line message (shown
// harmlessly, as every line is) and exits with the code.
class CommandError : public std::runtime_error {
 public:
  CommandError(int code, const std::string& what) : std::runtime_error(what), exitCode(code) {}
  const int exitCode;
};

using LineSink = std::function<void(const std::string&)>;
// Writes one line to standard output, shown harmlessly whatever it holds.
void printLine(const std::string& line);

int playHeadless(const Options& options);
// The same, with the transcript going to `out` (tests read it there).
int playHeadless(const Options& options, const LineSink& out);
int dumpPrefs(const Options& options);
int setPref(const Options& options);
int listRooms();
int exportProfile(const Options& options);
int importProfile(const Options& options);
int resetProfile(const Options& options);
int simulate(const Options& options);

}  // namespace arena::app
