#pragma once
// The commands of `arena`; each returns the process exit code.

#include <functional>
#include <string>

#include "app/options.h"

namespace arena::app {

using LineSink = std::function<void(const std::string&)>;
// Writes one line to standard output, shown harmlessly whatever it holds.
void printLine(const std::string& line);

int playHeadless(const Options& options);
// The same, with the transcript going to `out` (tests read it there).
int playHeadless(const Options& options, const LineSink& out);
int dumpPrefs(const Options& options);
int setPref(const Options& options);
int listRooms();
int simulate(const Options& options);

}  // namespace arena::app
