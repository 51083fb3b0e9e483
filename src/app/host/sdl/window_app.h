#pragma once
// The desktop host: one SDL window with an OpenGL ES 3 context that the 3D
// renderer draws into, feeding the game the player's keyboard, mouse,
// fingers and clicks. It only reads and presses what the headless player
// reads and presses; the game itself is the same.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/commands.h"
#include "app/screen_name.h"
#include "app/options.h"
#include "app/host/sdl/input_mapping.h"
#include "app/render/renderer.h"
#include "app/host/touch.h"
#include "app/host/sdl/sound.h"

namespace arena {
class Engine;
}

namespace arena::window {

using app::screenName;

// Asks SDL for an OpenGL ES 3.0 context on the next window made with
// SDL_WINDOW_OPENGL (the renderer's API, the subset WebGL 2 also has).
void requestGlesContext();

// One window's worth of play, without owning the window: tests drive it in a
// window of the offscreen video driver, which renders real frames headless.
class WindowSession {
 public:
  static constexpr std::int64_t kStepMicros = 16'667;  // the game advances 1/60 s at a time
  static constexpr int kMaxStepsPerFrame = 4;          // a stall is dropped, not replayed at speed

  // `window` has a current GL context; `autopilot`: the window only watches (and quits).
  WindowSession(Engine& engine, SDL_Window* window, const std::filesystem::path& font, bool autopilot = false);

  void handle(const SDL_Event& event);
  // Every event SDL has queued, through handle().
  void pollEvents();
  // Adds real time and runs the fixed game steps it pays for; returns how many ran.
  int step(double seconds);
  void draw();
  // After draw(): a picture of a new screen into `folder`, once it has been
  // on show for a moment (at once with `now`). Returns the file written, if any.
  std::optional<std::filesystem::path> capture(const std::filesystem::path& folder, bool now = false);

  bool quitRequested() const { return quit_; }
  // Shows the on-screen touch controls from the start; a finger shows them too.
  void setTouch(bool on) { touch_.visible = on; }
  TouchControls& touch() { return touch_; }
  InputMapping& input() { return input_; }
  render::Renderer& renderer() { return renderer_; }
  // The drawable's size in pixels, and a window point in canvas units.
  void drawableSize(int& w, int& h) const;
  void toCanvas(int px, int py, float& cx, float& cy) const;
  Sound& sound() { return sound_; }

 private:
  bool saveScreenshot(const std::filesystem::path& file) const;
  void checkExitRequest();
  bool routeToTouch(const SDL_Event& event);
  void updateMouseMode();

  Engine* engine_;
  SDL_Window* window_;
  bool autopilot_;
  render::Renderer renderer_;
  InputMapping input_;
  Sound sound_;
  TouchControls touch_;
  std::int64_t owed_ = 0;  // real time not yet played, in microseconds
  bool quit_ = false;
  bool relative_ = false;
  static constexpr int kSettleFrames = 30;
  static constexpr int kFightFrames = 200;
  std::string lastScreen_;   // the last one taken
  std::string shownScreen_;  // the one on show, for shownFrames_ frames
  int shownFrames_ = 0;
  int pictures_ = 0;
};

}  // namespace arena::window

namespace arena::app {

// `arena play --window` (and `arena` on a desktop): exit codes as playHeadless.
// With no display it falls back to playHeadless when the window was only the
// default, and otherwise fails with kExitUsage.
int playWindow(const Options& options, const LineSink& out);

}  // namespace arena::app
