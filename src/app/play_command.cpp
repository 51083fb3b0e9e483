// `arena play --headless`: the autopilot plays the real game on the
// player's profile, printing what a player would notice.

#include <cstdio>
#include <string>

#include "app/autopilot.h"
#include "app/commands.h"
#include "app/game_setup.h"
#include "platform/core/engine.h"

namespace arena::app {
void printLine(const std::string& line) {
  std::fputs(printable(line).c_str(), stdout);
  std::fputc('\n', stdout);
}

int playHeadless(const Options& options) { return playHeadless(options, printLine); }

int playHeadless(const Options& options, const LineSink& out) {
  GameSetup game(options, out);
  Engine& engine = game.engine;
  Autopilot& pilot = game.addAutopilot(options, out);
  game.start();

  const std::int64_t frame = Clock::kMicrosPerSecond / options.fps;
  // A generous bound on game time, so a bug cannot spin for ever.
  const std::int64_t limit = static_cast<std::int64_t>(options.fps) *
                             (120 + static_cast<std::int64_t>(options.matches) *
                                        (static_cast<std::int64_t>(options.matchSeconds) + 600));
  for (std::int64_t i = 0; pilot.outcome() == Autopilot::Outcome::Running; ++i) {
    if (i > limit) {
      out("autopilot stopped: ran out of game time");
      break;
    }
    engine.runFrame(frame);
  }
  const Autopilot::Outcome outcome = pilot.outcome();
  for (const MatchSummary& m : pilot.summaries()) out(m.line());

  if (!engine.saveNow()) {
    std::fprintf(stderr, "arena: your progress could not be saved to %s\n", game.session.dir().c_str());
    return kExitSave;
  }
  if (outcome == Autopilot::Outcome::NoCoins) return kExitNoCoins;
  if (outcome != Autopilot::Outcome::Done) return kExitStuck;
  return kExitOk;
}

}  // namespace arena::app
