#include "app/game_setup.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/autopilot.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"

namespace arena::app {
namespace {

const std::optional<std::string>& checkedProfile(const Options& options) {
  // Checked before the profile is touched, so a bad command line changes nothing.
  if (options.room && *options.room >= static_cast<int>(catalogue::rooms().size())) {
    throw UsageError("--room " + std::to_string(*options.room) + " is not a room; 'arena rooms' lists " +
                     std::to_string(catalogue::rooms().size()));
  }
  return options.profile;
}

std::uint64_t pickSeed(const Options& options) {
  return options.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1'000'000'000ULL);
}

}  // namespace

GameSetup::GameSetup(const Options& options, const LineSink& out)
    : session(checkedProfile(options), options.fileSystem, options.openProfile), seed(pickSeed(options)), engine(EngineConfig{.seed = seed}) {
  engine.log().addSink([verbose = options.verbose, out](LogLevel level, std::string_view line) {
    if (level == LogLevel::Notice) {
      out(std::string(line));
    } else if (level == LogLevel::Error) {
      std::fprintf(stderr, "%s\n", printable(line).c_str());
    } else if (verbose) {
      out("  log: " + std::string(line));
    }
  }, options.verbose);
  out("profile: " + session.dir().string());
  out("seed: " + std::to_string(seed));
  for (const std::string& line : session.notices()) out(line);
  engine.prefs() = prefs::Store(session.takeEntries());
  engine.setPersistence(session.takePersistence());
  // The desktop build has no account service: every save takes the offline
  // path, and a replayed run does not depend on the machine's network.
  engine.device().setReachability(Reachability::NotReachable);
  scenes::install(engine);
}

Autopilot& GameSetup::addAutopilot(const Options& options, const LineSink& out) {
  auto& pilot = engine.keptAlive().create("Autopilot").addComponent<Autopilot>();
  pilot.plan = AutopilotPlan{options.matches, options.room, options.matchSeconds, seed};
  pilot.say = out;
  return pilot;
}

}  // namespace arena::app
