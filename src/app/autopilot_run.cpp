/*
 * Drives one autopilot game from set-up to exit code. The constructor builds and starts the game,
 * frame() advances it by a fixed step until it returns false, and finish() reports, saves and
 * picks the code. Lines sent through transcript_ reach the caller and, while hashing_ is set, the
 * result hash too.
 */
#include "app/autopilot_run.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/device/log.h"

namespace arena::app {

AutopilotRun::AutopilotRun(const Options& options, const LineSink& out)
    : out_(out),
      transcript_([this](const std::string& line) {
        if (hashing_) result_.addLine(line);
        out_(line);
      }),
      game_(options, transcript_),
      frame_(Clock::kMicrosPerSecond / options.fps),
      // A generous bound on game time.
      limit_(static_cast<std::int64_t>(options.fps) *
             (120 + static_cast<std::int64_t>(options.matches) * (static_cast<std::int64_t>(options.matchSeconds) + 600))) {
  // The fingerprint starts at the seed: the folder's name is not part of it.
  result_.addLine("seed: " + std::to_string(game_.seed));
  hashing_ = true;
  pilot_ = &game_.addAutopilot(options, transcript_);
  game_.start();
}

bool AutopilotRun::frame() {
  if (!running_) return false;
  if (pilot_->outcome() != Autopilot::Outcome::Running) return running_ = false;
  // At 60 fps, 3 matches of 180 s give 60 * (120 + 3 * 780) = 147600; the old count is compared,
  // so one frame more still runs.
  if (frames_++ > limit_) {
    transcript_("autopilot stopped: ran out of game time");
    return running_ = false;
  }
  game_.engine.runFrame(frame_);
  return true;
}

int AutopilotRun::finish() {
  const Autopilot::Outcome outcome = pilot_->outcome();
  for (const MatchSummary& m : pilot_->summaries()) transcript_(m.line());
  const bool saved = game_.engine.saveNow();
  hashing_ = false;
  result_.addProfile(game_.engine.prefs().entries());
  out_(result_.line());
  if (!saved) {
    std::fprintf(stderr, "arena: your progress could not be saved to %s\n", printable(game_.session.dir().string()).c_str());
    return kExitSave;
  }
  if (outcome == Autopilot::Outcome::NoCoins) return kExitNoCoins;
  // A run cut off by the frame limit still has outcome Running and ends here.
  if (outcome != Autopilot::Outcome::Done) return kExitStuck;
  return kExitOk;
}

}  // namespace arena::app
