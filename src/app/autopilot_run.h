#pragma once
// One autopilot run, frame by frame: the game set up on the player's
// profile, the autopilot at the controls, the transcript fingerprinted. The
// headless command loops over it; the browser runs its frames from the
// page's animation frames. Either way the game sees the same fixed frame
// time, so the same seed and profile give the same lines and result.

#include <cstdint>

#include "app/autopilot.h"
#include "app/commands.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/result_hash.h"

namespace arena::app {

class AutopilotRun {
 public:
  // Throws as GameSetup does. Loads the first scene.
  AutopilotRun(const Options& options, const LineSink& out);
  AutopilotRun(const AutopilotRun&) = delete;
  AutopilotRun& operator=(const AutopilotRun&) = delete;

  // Game time a frame advances, in microseconds.
  std::int64_t frameMicros() const { return frame_; }
  // Runs one frame; false once the autopilot is done (or ran out of time).
  bool frame();
  // Whether a frame is still to run, without running it.
  bool done() const { return !running_ || pilot_->outcome() != Autopilot::Outcome::Running; }
  // Prints the match summaries, saves, prints the result line; the exit code.
  int finish();

  Engine& engine() { return game_.engine; }

 private:
  const LineSink out_;
  ResultHash result_;
  bool hashing_ = false;
  LineSink transcript_;
  GameSetup game_;
  Autopilot* pilot_ = nullptr;  // kept alive by the engine
  const std::int64_t frame_;
  const std::int64_t limit_;  // frames: a bug cannot spin for ever
  std::int64_t frames_ = 0;
  bool running_ = true;
};

}  // namespace arena::app
