// `arena play --headless`: the autopilot plays the real game on the
// player's profile, printing what a player would notice, and ends with the
// run's result line.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/autopilot_run.h"
#include "app/commands.h"
#include "app/result_hash.h"

namespace arena::app {
void printLine(const std::string& line) {
  // Once the reader has gone (`arena play | head`), the game plays on and
  // saves without a transcript: a write to a closed pipe fails with EPIPE
  // (SIGPIPE is ignored, see cli.cpp) and nothing more is written.
  static bool readerGone = false;
  if (readerGone) return;
  std::fputs(printable(line).c_str(), stdout);
  std::fputc('\n', stdout);
  // Each line as it happens, also into a pipe: whoever watches sees the lobby when it shows.
  std::fflush(stdout);
  readerGone = std::ferror(stdout) != 0;
}

int playHeadless(const Options& options) { return playHeadless(options, printLine); }

int playHeadless(const Options& options, const LineSink& out) {
  AutopilotRun run(options, out);
  // Pacing only sleeps between frames: the game sees the same fixed frame time either way.
  const auto started = std::chrono::steady_clock::now();
  for (std::int64_t i = 0; run.frame(); ++i) {
    if (options.paced) std::this_thread::sleep_until(started + std::chrono::microseconds(run.frameMicros() * (i + 1)));
  }
  return run.finish();
}

}  // namespace arena::app
