#pragma once
// What every way of playing shares: the player's profile opened and locked,
// the engine seeded and logging to the transcript, the scenes installed.
// The headless run and the window both start from here.

#include <cstdint>

#include "app/commands.h"
#include "app/options.h"
#include "app/profile_session.h"
#include "platform/core/engine.h"

namespace arena {
class Autopilot;
}

namespace arena::app {

class GameSetup {
 public:
  // Throws UsageError for a room that does not exist and prefs::ProfileError
  // when the profile cannot be opened. Nothing is loaded yet: call start().
  GameSetup(const Options& options, const LineSink& out);
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;

  // The headless player, on a kept-alive object, with the plan from the options.
  Autopilot& addAutopilot(const Options& options, const LineSink& out);
  // Loads the first scene.
  void start() { engine.loadScene(0); }

  // Declared before the engine: the engine's persistence writes through it.
  ProfileSession session;
  const std::uint64_t seed;
  Engine engine;
};

}  // namespace arena::app
