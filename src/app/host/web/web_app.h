#pragma once
// The game in a page: the browser's animation frames drive the engine in the
// same fixed 1/60 s steps as every other front end. A person plays, or, with
// `?autopilot=1`, the autopilot does, exactly as `arena play --headless`.

#include <memory>
#include <optional>
#include <string>

#include "app/autopilot_run.h"
#include "app/fixed_steps.h"
#include "app/game_setup.h"
#include "app/host/web/web_file_system.h"
#include "app/host/web/web_screen.h"
#include "app/options.h"

namespace arena::web {

class WebApp {
 public:
  // `fast`: the autopilot plays as many steps as fit in each animation frame
  // (the game still sees 1/60 s a step). Throws as GameSetup does.
  WebApp(app::Options options, bool fast);

  // One animation frame at the page's clock, in milliseconds; false to stop.
  bool frame(double nowMs);
  // Saves now and asks the browser to keep it (the page is being hidden or closed).
  void flush();
  // The profile as one file, for the player to keep.
  std::string exportProfile();
  // Replaces the profile with `text` if it reads as one, keeping the current
  // one as the backup; the page then reloads. The refusal, for the player, if not.
  std::optional<std::string> importProfile(const std::string& text);
  // The player as the tests see it, in JSON: where it stands and looks, and
  // what the input state holds ({} outside a fight).
  std::string probe();
  // The page's text box, for the name field on a phone (WebScreen::typed).
  void typed(const char* text);
  void typingDone(bool submit);
  // The page covered the game (a phone turned upright): pause a fight.
  void upright();

 private:
  Engine& engine();
  void drawAndReport(double nowMs);

  WebFileSystem fs_;  // before the game: its persistence writes through it
  const bool fast_;
  std::optional<app::AutopilotRun> autopilot_;
  std::optional<app::GameSetup> game_;
  std::optional<WebScreen> screen_;  // none when an autopilot's page has no WebGL
  app::FixedSteps steps_;
  double lastMs_ = -1;
  bool stopped_ = false;
  std::string shown_;  // the name of the screen on show, as the page last heard it
};

}  // namespace arena::web
