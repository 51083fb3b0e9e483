// `arena play --headless`: the autopilot plays the real game on the
// player's profile, printing what a player would notice.

#include <chrono>
#include <cstdio>
#include <string>

#include "app/autopilot.h"
#include "app/commands.h"
#include "app/profile_session.h"
#include "platform/core/engine.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"

namespace arena::app {
void printLine(const std::string& line) {
  std::fputs(printable(line).c_str(), stdout);
  std::fputc('\n', stdout);
}

int playHeadless(const Options& options) { return playHeadless(options, printLine); }

int playHeadless(const Options& options, const LineSink& out) {
  if (options.room && *options.room >= static_cast<int>(catalogue::rooms().size())) {
    throw UsageError("--room " + std::to_string(*options.room) + " is not a room; 'arena rooms' lists " +
                     std::to_string(catalogue::rooms().size()));
  }
  // Declared before the engine: the engine's persistence writes through it.
  ProfileSession session(options.profile, options.fileSystem);
  const std::uint64_t seed =
      options.seed.value_or(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
                            1'000'000'000ULL);
  Engine engine(EngineConfig{.seed = seed});
  engine.log().addSink([verbose = options.verbose, &out](LogLevel level, std::string_view line) {
    if (level == LogLevel::Notice) {
      out(std::string(line));
    } else if (level == LogLevel::Error) {
      std::fprintf(stderr, "%s\n", printable(line).c_str());
    } else if (verbose) {
      out("  log: " + std::string(line));
    }
  });
  out("profile: " + session.dir().string());
  out("seed: " + std::to_string(seed));
  for (const std::string& line : session.notices()) out(line);
  engine.prefs() = prefs::Store(session.takeEntries());
  engine.setPersistence(session.takePersistence());
  // The desktop build has no account service: every save takes the offline
  // path, and a replayed run does not depend on the machine's network.
  engine.device().setReachability(Reachability::NotReachable);

  scenes::install(engine);
  auto& pilot = engine.keptAlive().create("Autopilot").addComponent<Autopilot>();
  pilot.plan = AutopilotPlan{options.matches, options.room, options.matchSeconds, seed};
  pilot.say = out;
  engine.loadScene(0);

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
    std::fprintf(stderr, "arena: your progress could not be saved to %s\n", session.dir().c_str());
    return kExitSave;
  }
  if (outcome == Autopilot::Outcome::NoCoins) return kExitNoCoins;
  if (outcome != Autopilot::Outcome::Done) return kExitStuck;
  return kExitOk;
}

}  // namespace arena::app
