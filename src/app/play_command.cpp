// `arena play --headless`: the autopilot plays the real game on the
// player's profile, printing what a player would notice, and ends with the
// run's result line.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/autopilot.h"
#include "app/commands.h"
#include "app/game_setup.h"
#include "app/result_hash.h"
#include "platform/core/engine.h"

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
  ResultHash result;
  bool hashing = false;
  const LineSink transcript = [&](const std::string& line) {
    if (hashing) result.addLine(line);
    out(line);
  };
  GameSetup game(options, transcript);
  result.addLine("seed: " + std::to_string(game.seed));
  hashing = true;
  Engine& engine = game.engine;
  Autopilot& pilot = game.addAutopilot(options, transcript);
  game.start();

  const std::int64_t frame = Clock::kMicrosPerSecond / options.fps;
  // A generous bound on game time, so a bug cannot spin for ever.
  const std::int64_t limit =
      static_cast<std::int64_t>(options.fps) *
      (120 + static_cast<std::int64_t>(options.matches) * (static_cast<std::int64_t>(options.matchSeconds) + 600));
  // Pacing only sleeps between frames: the game sees the same fixed frame time either way.
  const auto started = std::chrono::steady_clock::now();
  for (std::int64_t i = 0; pilot.outcome() == Autopilot::Outcome::Running; ++i) {
    if (i > limit) {
      transcript("autopilot stopped: ran out of game time");
      break;
    }
    engine.runFrame(frame);
    if (options.paced) std::this_thread::sleep_until(started + std::chrono::microseconds(frame * (i + 1)));
  }
  const Autopilot::Outcome outcome = pilot.outcome();
  for (const MatchSummary& m : pilot.summaries()) transcript(m.line());

  const bool saved = engine.saveNow();
  hashing = false;
  result.addProfile(engine.prefs().entries());
  out(result.line());
  if (!saved) {
    std::fprintf(stderr, "arena: your progress could not be saved to %s\n", printable(game.session.dir().string()).c_str());
    return kExitSave;
  }
  if (outcome == Autopilot::Outcome::NoCoins) return kExitNoCoins;
  if (outcome != Autopilot::Outcome::Done) return kExitStuck;
  return kExitOk;
}

}  // namespace arena::app
