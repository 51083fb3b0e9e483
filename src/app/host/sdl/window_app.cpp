#include "app/host/sdl/window_app.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/autopilot.h"
#include "app/game_setup.h"
#include "app/host/sdl/png_writer.h"
#include "platform/channel/channel_bridge.h"
#include "platform/channel/local_channel.h"
#include "platform/core/engine.h"

namespace arena::window {
bool WindowSession::saveScreenshot(const std::filesystem::path& file) const {
  int w = 0, h = 0;
  drawableSize(w, h);
  std::vector<std::uint8_t> rgba;
  if (!render::Renderer::readPixels(w, h, rgba)) return false;
  return writePng(file, rgba, w, h);
}

void requestGlesContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

WindowSession::WindowSession(Engine& engine, SDL_Window* window, const std::filesystem::path& font, bool autopilot)
    : engine_(&engine),
      window_(window),
      autopilot_(autopilot),
      renderer_(font),
      input_(engine, [this](int px, int py, float& cx, float& cy) { toCanvas(px, py, cx, cy); }) {}

void WindowSession::drawableSize(int& w, int& h) const {
  w = h = 0;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) w = 1280, h = 720;
}

void WindowSession::toCanvas(int px, int py, float& cx, float& cy) const {
  // Events come in window points; on a high-density screen the drawable has more pixels.
  int w = 0, h = 0, ww = 0, wh = 0;
  drawableSize(w, h);
  if (window_ != nullptr) SDL_GetWindowSize(window_, &ww, &wh);
  const float kx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0F;
  const float ky = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0F;
  render::Renderer::viewport(w, h).toCanvas(static_cast<float>(px) * kx, static_cast<float>(py) * ky, cx, cy);
}

bool WindowSession::routeToTouch(const SDL_Event& event) {
  const bool fighting = arenaInPlay(*engine_);
  const bool finger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
  if (finger) {
    touch_.visible = true;
    if (!fighting) return false;  // on menus a finger clicks, through the mouse events SDL makes of it
    int w = 0, h = 0;
    if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) drawableSize(w, h);
    float cx = 0, cy = 0;
    toCanvas(static_cast<int>(event.tfinger.x * static_cast<float>(w)),
             static_cast<int>(event.tfinger.y * static_cast<float>(h)), cx, cy);
    const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) return touch_.down(id, cx, cy);
    if (event.type == SDL_FINGERMOTION) return touch_.move(id, cx, cy);
    return touch_.up(id);
  }
  if (!touch_.visible || !fighting) return false;
  const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEMOTION;
  if (!mouse) return false;
  // The mouse SDL makes of a finger was already handled as the finger.
  if (event.button.which == SDL_TOUCH_MOUSEID) return true;
  float cx = 0, cy = 0;
  if (event.type == SDL_MOUSEMOTION) {
    toCanvas(event.motion.x, event.motion.y, cx, cy);
    return touch_.move(TouchControls::kMouse, cx, cy);
  }
  toCanvas(event.button.x, event.button.y, cx, cy);
  if (event.button.button != SDL_BUTTON_LEFT) return false;
  return event.type == SDL_MOUSEBUTTONDOWN ? touch_.down(TouchControls::kMouse, cx, cy) : touch_.up(TouchControls::kMouse);
}

void WindowSession::handle(const SDL_Event& event) {
  if (!autopilot_ && routeToTouch(event)) return;
  if (autopilot_) {
    // The autopilot holds the controls; the player can still close, resize and mute.
    const bool windowKey = event.type == SDL_KEYDOWN &&
                           (event.key.keysym.sym == SDLK_F11 || event.key.keysym.sym == SDLK_m);
    if (event.type != SDL_QUIT && !windowKey) return;
  }
  switch (input_.handle(event)) {
    case InputMapping::Action::Quit:
      quit_ = true;
      break;
    case InputMapping::Action::ToggleFullscreen:
      if (window_ != nullptr) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0U : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
      }
      break;
    case InputMapping::Action::ToggleMute:
      Sound::toggleMute(*engine_);
      break;
    case InputMapping::Action::None:
      break;
  }
}

void WindowSession::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
}

int WindowSession::step(double seconds) {
  if (seconds > 0) owed_ += Clock::toMicros(seconds);
  int steps = 0;
  while (owed_ >= kStepMicros && steps < kMaxStepsPerFrame && !quit_) {
    // With the autopilot at the controls the input state is its own: the
    // window's mouse and keys must not overwrite what it set.
    if (!autopilot_) {
      input_.beforeStep();
      if (touch_.visible && arenaInPlay(*engine_)) touch_.apply(engine_->input());
    }
    engine_->runFrame(kStepMicros);
    if (!autopilot_) input_.afterStep();
    sound_.listen(*engine_);
    checkExitRequest();
    owed_ -= kStepMicros;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) owed_ = 0;
  updateMouseMode();
  return steps;
}

void WindowSession::draw() {
  int w = 0, h = 0;
  drawableSize(w, h);
  const auto touch = touch_.shapes();
  render::FrameInput frame{input_.pointer(), static_cast<double>(SDL_GetTicks64()) / 1000.0, {},
                           input_.focusedField()};
  if (touch_.visible && arenaInPlay(*engine_)) frame.overlay = touch;
  renderer_.drawFrame(*engine_, w, h, frame);
}

std::optional<std::filesystem::path> WindowSession::capture(const std::filesystem::path& folder, bool now) {
  const std::string screen = screenName(*engine_);
  if (screen != shownScreen_) {
    shownScreen_ = screen;
    shownFrames_ = 0;
  }
  ++shownFrames_;
  // A screen is taken once it has settled (bots in, rows scrolled); the
  // level-up panel is taken at once, as the autopilot continues it at once.
  // The arena is taken once the fight is on: bots in and shooting.
  const int settle = now || screen == "level-up" ? 1 : screen == "arena" ? kFightFrames : kSettleFrames;
  if (screen.empty() || screen == lastScreen_ || shownFrames_ < settle) return std::nullopt;
  lastScreen_ = screen;
  char number[16];
  std::snprintf(number, sizeof number, "%02d-", ++pictures_);
  const std::filesystem::path file = folder / (number + screen + ".png");
  if (!saveScreenshot(file)) return std::nullopt;
  return file;
}

void WindowSession::checkExitRequest() {
  // The game's exit flow goes through the channel; on the desktop that closes the window.
  GameObject* object = engine_->find(ChannelBridge::kObjectName);
  auto* bridge = object != nullptr ? object->getComponent<ChannelBridge>() : nullptr;
  auto* local = bridge != nullptr ? dynamic_cast<LocalChannel*>(&bridge->channel()) : nullptr;
  if (local == nullptr) return;
  for (const ChannelRequest& request : local->queued()) {
    if (request.kind == ChannelRequestKind::Exit) quit_ = true;
  }
}

void WindowSession::updateMouseMode() {
  // The pointer is captured for aiming only while fighting; every panel and menu gets it back.
  // On-screen controls need a free pointer, so they never capture it.
  const bool want = window_ != nullptr && !autopilot_ && !touch_.visible && arenaInPlay(*engine_);
  if (want == relative_) return;
  relative_ = want;
  SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

}  // namespace arena::window

namespace arena::app {
namespace {

// SDL torn down on every way out, in reverse order of set-up.
struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool started = false;
  ~SdlWindow() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (started) SDL_Quit();
  }
};

bool hasDisplay() {
  // A chosen SDL video driver (say, the dummy one) counts as a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Opens the window and its renderer; the reason on failure.
std::optional<std::string> open(SdlWindow& sdl) {
  if (!hasDisplay()) return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string("no display: ") + SDL_GetError();
  sdl.started = true;
  // Sound is a nicety: without an audio device the game plays silent.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  constexpr int kCentred = static_cast<int>(SDL_WINDOWPOS_CENTERED_MASK);
  window::requestGlesContext();
  sdl.window = SDL_CreateWindow("Arena", kCentred, kCentred, 1280, 720,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  if (sdl.window == nullptr) return std::string("cannot open a window: ") + SDL_GetError();
  sdl.context = SDL_GL_CreateContext(sdl.window);
  if (sdl.context == nullptr) return std::string("cannot draw into the window (no OpenGL ES 3.0): ") + SDL_GetError();
  SDL_GL_SetSwapInterval(1);  // vsync where the driver allows
  return std::nullopt;
}

int runWindow(const Options& options, const LineSink& out, SdlWindow& sdl) {
  GameSetup game(options, out);
  Engine& engine = game.engine;
  Autopilot* pilot = options.autopilot ? &game.addAutopilot(options, out) : nullptr;
  std::optional<window::WindowSession> session;
  try {
    session.emplace(engine, sdl.window, render::Renderer::defaultFontPath(), pilot != nullptr);
    session->setTouch(options.touch);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "arena: %s\n", e.what());
    return kExitUsage;
  }
  std::optional<std::filesystem::path> pictures;
  if (options.screenshots) {
    pictures = *options.screenshots;
    std::error_code ec;
    std::filesystem::create_directories(*pictures, ec);
    if (ec) {
      std::fprintf(stderr, "arena: cannot make the folder %s: %s\n", printable(pictures->string()).c_str(),
                   ec.message().c_str());
      return kExitUsage;
    }
  }
  game.start();

  const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!session->quitRequested()) {
    session->pollEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    session->step(static_cast<double>(now - last) / tick);
    last = now;
    session->draw();
    if (pictures) {
      if (const auto file = session->capture(*pictures)) out("picture: " + file->string());
    }
    SDL_GL_SwapWindow(sdl.window);
    if (pilot != nullptr && pilot->outcome() != Autopilot::Outcome::Running) {
      // The plan is done: the screen it ends on is worth a picture even unsettled.
      if (pictures) {
        session->draw();
        if (const auto file = session->capture(*pictures, true)) out("picture: " + file->string());
      }
      break;
    }
    // Without vsync (a software driver) do not spin faster than the game steps.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / tick;
    if (spent < 0.004) SDL_Delay(2);
  }
  if (pilot != nullptr) {
    for (const MatchSummary& m : pilot->summaries()) out(m.line());
  }
  const bool closed = session->quitRequested();
  session.reset();
  if (!engine.saveNow()) {
    std::fprintf(stderr, "arena: your progress could not be saved to %s\n", printable(game.session.dir().string()).c_str());
    return kExitSave;
  }
  // A player closing the window ends the run normally, autopilot or not.
  if (pilot == nullptr || closed) return kExitOk;
  if (pilot->outcome() == Autopilot::Outcome::NoCoins) return kExitNoCoins;
  if (pilot->outcome() != Autopilot::Outcome::Done) return kExitStuck;
  return kExitOk;
}

}  // namespace

int playWindow(const Options& options, const LineSink& out) {
  {
    SdlWindow sdl;
    const auto why = open(sdl);
    if (!why) return runWindow(options, out, sdl);
    if (!options.defaulted) {
      std::fprintf(stderr, "arena: %s\n", why->c_str());
      return kExitUsage;
    }
    out("arena: " + *why + "; playing headless");
  }
  // The window was only the default: play headless once SDL is gone.
  return playHeadless(options, out);
}

}  // namespace arena::app
