/*
 * Runs the game inside the browser's animation frames, with either an autopilot or a person's game
 * behind engine(). frame() turns elapsed time into fixed game steps, draws once, then tells the
 * page if the screen changed. The picture is optional for the autopilot, so each use of screen_ is
 * checked first. Once stopped_ is set, by the end of the plan or by an import, no more steps run
 * and flush() saves nothing.
 */
#include "app/host/web/web_app.h"

#include <emscripten.h>

#include <cstdio>
#include <stdexcept>

#include "app/host/web/page_bridge.h"
#include "app/host/web/web_profile.h"
#include "app/screen_name.h"
#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/device/log.h"
#include "platform/physics/input.h"
#include "platform/prefs/atomic_save.h"
#include "platform/prefs/format.h"
#include "platform/prefs/profile_paths.h"
#include "platform/shooter/third_person_input.h"

namespace arena::web {
namespace {

constexpr int kMaxStepsPerFrame = 4;
// In a fast run, the part of each animation frame spent playing.
constexpr double kFastBudgetMs = 12;

void say(const std::string& line) { arena_web_line(printable(line).c_str()); }

// Replaces any profile settings the caller passed with the browser's own. The options keep a
// pointer to fs, so it must outlive whatever uses them.
app::Options forThePage(app::Options options, prefs::FileSystem& fs) {
  options.profile = kProfileDir;
  options.fileSystem = &fs;
  options.openProfile = &openWebProfile;
  return options;
}

}  // namespace

WebApp::WebApp(app::Options options, bool fast)
    : fast_(fast), steps_(Clock::kMicrosPerSecond / options.fps, kMaxStepsPerFrame) {
  options = forThePage(std::move(options), fs_);
  if (options.autopilot) {
    autopilot_.emplace(options, say);
  } else {
    game_.emplace(options, say);
    game_->start();
  }
  try {
    // The game has to exist by now, because engine() dereferences whichever of the two was made
    // above.
    screen_.emplace(engine(), options.autopilot);
  } catch (const std::runtime_error& e) {
    // The autopilot's game needs no picture; a person's does.
    if (!options.autopilot) throw;
    emscripten_log(EM_LOG_WARN, "%s", e.what());
  }
}

Engine& WebApp::engine() { return autopilot_ ? autopilot_->engine() : game_->engine; }

bool WebApp::frame(double nowMs) {
  if (stopped_) return false;
  // A negative lastMs_ means there is no earlier frame to measure from, so that frame adds no
  // time.
  const double elapsedMs = lastMs_ < 0 ? 0 : nowMs - lastMs_;
  lastMs_ = nowMs;
  if (autopilot_ && fast_) {
    // A fast run ignores real time and plays as many frames as fit the budget. The clock is read
    // between frames, so the last one may run past 12 ms.
    const double started = emscripten_get_now();
    bool running = true;
    while (running && emscripten_get_now() - started < kFastBudgetMs) running = autopilot_->frame();
    drawAndReport(nowMs);
    if (running) return true;
  } else {
    const int due = steps_.add(static_cast<std::int64_t>(elapsedMs * 1000.0));
    for (int i = 0; i < due; ++i) {
      if (autopilot_) {
        // The plan can end partway through the steps due; the rest are dropped.
        if (!autopilot_->frame()) break;
        if (screen_) screen_->afterStep();
      } else {
        if (screen_) screen_->beforeStep();
        engine().runFrame(steps_.stepMicros());
        if (screen_) screen_->afterStep();
      }
    }
    drawAndReport(nowMs);
    // A person's game always returns here, so autopilot_ is set in the code below.
    if (!autopilot_ || !autopilot_->done()) return true;
  }
  stopped_ = true;
  const int code = autopilot_->finish();
  arena_web_finished(code, "");
  return false;
}

void WebApp::drawAndReport(double nowMs) {
  if (screen_) screen_->draw(nowMs);
  // After the drawing: the page hears of a screen once it is on show.
  std::string now = app::screenName(engine());
  // The page is told only of changes, not once per frame.
  if (now == shown_) return;
  shown_ = std::move(now);
  arena_web_screen(shown_.c_str());
}

void WebApp::flush() {
  if (!stopped_) engine().saveNow();
}

std::string WebApp::probe() {
  Engine& e = engine();
  GameObject* player = e.find(ArenaCharacter::kPlayerName);
  auto* aim = player != nullptr ? player->getComponentInChildren<ThirdPersonInput>() : nullptr;
  // Covers both a missing player and a player without the aiming component, as on a screen outside
  // a fight.
  if (aim == nullptr) return "{}";
  const Vec3 at = player->transform().position();
  const Input& in = e.input();
  std::string keys;
  // The keys come out in this fixed order whatever order they were pressed in: W and D held
  // together read "wd".
  for (const char key : {'w', 'a', 's', 'd'}) {
    if (in.key(key)) keys += key;
  }
  char text[200];
  std::snprintf(text, sizeof text, R"({"x":%.3f,"z":%.3f,"yaw":%.3f,"keys":"%s","fire":%s})", static_cast<double>(at.x),
                static_cast<double>(at.z), static_cast<double>(aim->yaw()), keys.c_str(),
                in.mouseButton(0) ? "true" : "false");
  return text;
}

void WebApp::typed(const char* text) {
  if (screen_) screen_->typed(text);
}

void WebApp::typingDone(bool submit) {
  if (screen_) screen_->typingDone(submit);
}

void WebApp::upright() {
  if (screen_) screen_->pauseFight();
}

// Encodes the running game's entries rather than the stored file, so changes not yet saved are
// included.
std::string WebApp::exportProfile() { return prefs::encodeProfile(engine().prefs().entries()); }

std::optional<std::string> WebApp::importProfile(const std::string& text) {
  const prefs::ParseResult parsed = prefs::parseProfile(text);
  // The text is parsed in full before anything is written. Both failures return before stopped_ is
  // set, so the current game plays on and keeps saving.
  if (!parsed.ok()) {
    return "That file is not an Arena profile (" + parsed.error->describe() + "); your profile is unchanged.";
  }
  // Saved whole, as a fresh file: the current profile becomes the backup.
  const prefs::ProfilePaths paths{std::filesystem::path(kProfileDir)};
  if (auto failure = prefs::saveAtomically(fs_, paths, prefs::encodeProfile(parsed.entries))) {
    return "Could not store the imported profile (" + failure->describe() + "); your profile is unchanged.";
  }
  // The running game must not save its own state over the imported one.
  stopped_ = true;
  // No value means success; a string is the message for the player.
  return std::nullopt;
}

}  // namespace arena::web
