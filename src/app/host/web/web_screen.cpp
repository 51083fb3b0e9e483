/*
 * Connects the page's canvas to the engine: browser events go in, drawn frames and sound come out.
 * The static callbacks get the screen back from their `self` pointer, scale CSS pixels to drawing
 * pixels and feed input_ or, for fingers in a fight, touch_. beforeStep() and afterStep() bracket
 * each game step, while draw() follows the canvas size, gives the pointer back outside a fight and
 * renders. With an autopilot the player's events are dropped, except the full screen and mute
 * keys.
 */
#include "app/host/web/web_screen.h"

#include <emscripten.h>

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "app/host/web/page_bridge.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"

namespace arena::web {
namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page puts the font it fetched (arena_page.js).
constexpr const char* kFont = "/fonts/arena-font.ttf";

window::GameInput::Key hostKey(std::string_view code) {
  using Key = window::GameInput::Key;
  if (code == "Escape") return Key::Escape;
  if (code == "Backspace") return Key::Backspace;
  if (code == "Enter" || code == "NumpadEnter") return Key::Enter;
  if (code == "KeyF") return Key::Fullscreen;  // the browser keeps F11 for itself
  if (code == "KeyM") return Key::Mute;
  return Key::Other;
}

// The game's keys by place on the keyboard, whatever its layout.
int gameKey(std::string_view code) {
  if (code == "KeyW") return 'w';
  if (code == "KeyA") return 'a';
  if (code == "KeyS") return 's';
  if (code == "KeyD") return 'd';
  if (code == "Space") return ' ';
  // "Digit3" has six characters and gives '3'; "Digit5" falls through to -1, which means no game
  // key.
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '1' && code[5] <= '4') return code[5];
  return -1;
}

// Through 64 bits, because converting a double too large for 32 bits directly is undefined. This
// way the count wraps to 0 after 4294967296 ms, about 49.7 days.
std::uint32_t millis(double ms) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)); }

}  // namespace

// input_'s callbacks and the browser's listeners hold `this`, so the screen must stay at one
// address. The order matters too: the context is made current and the canvas sized before the
// renderer is built, and the listeners come last, when everything they use exists.
WebScreen::WebScreen(Engine& engine, bool autopilot)
    : engine_(&engine),
      autopilot_(autopilot),
      input_(
          engine, [this](int x, int y, float& cx, float& cy) { toCanvas(x, y, cx, cy); },
          [this](bool on) { textInput(on); }) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  // Emscripten reports failure as zero or a negative handle. The destructor does not run after
  // this throw, but no listener has been registered yet.
  if (context_ <= 0) throw std::runtime_error("This browser cannot draw the game: it has no WebGL 2.");
  emscripten_webgl_make_context_current(context_);
  resize();
  renderer_ = std::make_unique<render::Renderer>(kFont);

  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebScreen::onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebScreen::onKey);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebScreen::onMouse);
  // Release and motion are heard on the whole window, so a drag that leaves the canvas still ends
  // when the button comes up outside it.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebScreen::onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebScreen::onMouse);
  emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &WebScreen::onWheel);
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebScreen::onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebScreen::onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebScreen::onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebScreen::onTouch);
}

WebScreen::~WebScreen() {
  // Listeners go first, so that no event reaches a half-destroyed screen; the call removes every
  // HTML5 listener set through Emscripten, not just this screen's. The renderer goes next, while
  // its context still exists.
  emscripten_html5_remove_all_event_listeners();
  renderer_.reset();
  emscripten_webgl_destroy_context(context_);
}

void WebScreen::resize() {
  // Drawn at the screen's own pixels: sharp on a phone's dense display.
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  // Read before px(), which multiplies by it: 400 CSS pixels at a ratio of 2.5 make 1000 drawing
  // pixels. A canvas with no size still gets 1 by 1.
  ratio_ = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, px(cssW));
  const int h = std::max(1, px(cssH));
  // Setting a canvas's size clears it, even to the same size, so this is done only on a change.
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  emscripten_set_canvas_element_size(kCanvas, w, h);
}

void WebScreen::toCanvas(int x, int y, float& cx, float& cy) const {
  render::Renderer::viewport(width_, height_).toCanvas(static_cast<float>(x), static_cast<float>(y), cx, cy);
}

void WebScreen::textInput(bool on) {
  // A keyboard on the desk types through the key events; a phone needs its own.
  const InputField* field = input_.focusedField();
  // The page's text box is only for touch: without a finger seen so far, or without a focused
  // field, it is put away.
  if (!on || field == nullptr || !touch_.visible) {
    arena_web_typing(0, 0, 0, 0, 0, "", 0);
    return;
  }
  const render::PixelRect r = render::Renderer::viewport(width_, height_).rect(field->rect);
  // The reverse of px(): the page places its box in CSS pixels, so 300 drawing pixels at a ratio
  // of 3 become 100.
  const auto css = [this](float px) { return static_cast<double>(px) / ratio_; };
  arena_web_typing(1, css(r.x), css(r.y), css(r.w), css(r.h), field->text().c_str(),
                   static_cast<int>(field->characterLimit()));
}

void WebScreen::pauseFight() {
  if (autopilot_ || !window::arenaInPlay(*engine_)) return;
  // Press and release go in as a pair, so Escape is not left held down; -1 says that no game key
  // goes with it.
  input_.key(window::GameInput::Key::Escape, -1, true, false);
  input_.key(window::GameInput::Key::Escape, -1, false, false);
}

void WebScreen::beforeStep() {
  if (autopilot_) return;
  input_.beforeStep();
  if (touch_.visible && window::arenaInPlay(*engine_)) touch_.apply(engine_->input());
}

void WebScreen::afterStep() {
  if (!autopilot_) input_.afterStep();
  // Outside the autopilot test: a watched game is heard too.
  sound_.listen(*engine_);
}

void WebScreen::draw(double nowMs) {
  // Sizes come first, since drawFrame() below uses them, as do the conversions of later events.
  resize();
  updatePointerLock();
  const auto touch = touch_.shapes();
  render::FrameInput frame{input_.pointer(), nowMs / 1000.0, {}, input_.focusedField()};
  if (touch_.visible && window::arenaInPlay(*engine_)) frame.overlay = touch;
  renderer_->drawFrame(*engine_, width_, height_, frame);
}

void WebScreen::updatePointerLock() {
  // Aiming takes the pointer while fighting; every panel and menu gives it back.
  const bool want = !autopilot_ && !touch_.visible && window::arenaInPlay(*engine_);
  // This only releases the pointer; taking it needs a click, so that happens in onMouse().
  if (!want && locked_) {
    emscripten_exit_pointerlock();
    locked_ = false;
  }
}

EM_BOOL WebScreen::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& screen = *static_cast<WebScreen*>(self);
  const std::string_view code = event->code;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  const window::GameInput::Key key = hostKey(code);
  const int game = gameKey(code);
  // The autopilot holds the controls; the player can still go full screen and mute.
  if (screen.autopilot_ && key != window::GameInput::Key::Fullscreen && key != window::GameInput::Key::Mute) {
    return EM_FALSE;
  }
  // A typed character, for a name field; the core ignores it elsewhere.
  const std::string_view typed = event->key;
  // Accepts one character in UTF-8: a single printable byte, or up to four bytes starting at 0x80
  // or above, such as the two of "é". Key names like "Tab" or "F1" start with an ASCII byte and
  // are longer, so they fail.
  if (down && typed.size() >= 1 && typed.size() <= 4 && static_cast<unsigned char>(typed[0]) >= 0x20 &&
      (typed.size() == 1 || static_cast<unsigned char>(typed[0]) >= 0x80)) {
    // Returns before the key handling below, so an "m" typed into a name does not also mute the
    // game.
    if (screen.input_.focusedField() != nullptr) {
      screen.input_.text(typed);
      return EM_TRUE;
    }
  }
  const window::GameInput::Action action = screen.input_.key(key, game, down, event->repeat != 0);
  if (action == window::GameInput::Action::ToggleMute) window::SoundCues::toggleMute(*screen.engine_);
  if (action == window::GameInput::Action::ToggleFullscreen) {
    EmscriptenFullscreenChangeEvent state;
    // Asks the browser for the state instead of keeping a flag, since the player can leave full
    // screen without this key.
    if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen) {
      emscripten_exit_fullscreen();
    } else {
      emscripten_request_fullscreen(kCanvas, EM_TRUE);
    }
  }
  // Keys the game does not use stay the browser's (reload, the address bar...).
  return key != window::GameInput::Key::Other || game >= 0 ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebScreen::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& screen = *static_cast<WebScreen*>(self);
  if (screen.autopilot_) return EM_FALSE;
  const int x = screen.px(static_cast<double>(event->targetX));
  const int y = screen.px(static_cast<double>(event->targetY));
  const std::uint32_t ms = millis(emscripten_get_now());
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    screen.input_.mouseMotion(x, y, static_cast<float>(screen.px(static_cast<double>(event->movementX))),
                              static_cast<float>(screen.px(static_cast<double>(event->movementY))), ms);
    return EM_FALSE;
  }
  // The browser numbers the buttons 0 left, 1 middle, 2 right. The middle one is ignored, and the
  // right one is passed on below as 1.
  if (event->button != 0 && event->button != 2) return EM_FALSE;
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (down && !screen.touch_.visible && window::arenaInPlay(*screen.engine_) && !screen.locked_) {
    // Only a click may take the pointer; the click itself also fires.
    emscripten_request_pointerlock(kCanvas, EM_TRUE);
    // Set with the request, so further clicks in the same fight do not ask again;
    // updatePointerLock() clears it.
    screen.locked_ = true;
  }
  screen.input_.mouseButton(event->button == 0 ? 0 : 1, down, x, y, ms);
  return down ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebScreen::onWheel(int, const EmscriptenWheelEvent* event, void* self) {
  auto& screen = *static_cast<WebScreen*>(self);
  if (screen.autopilot_ || event->deltaY == 0) return EM_FALSE;
  // One notch per event, however large deltaY is; scrolling up, which is negative, gives 1.
  screen.input_.wheel(event->deltaY < 0 ? 1 : -1);
  return EM_TRUE;
}

EM_BOOL WebScreen::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& screen = *static_cast<WebScreen*>(self);
  if (screen.autopilot_) return EM_FALSE;
  // From the first touch on, clicks no longer take the pointer and name fields open the page's
  // text box.
  screen.touch_.visible = true;
  const bool fighting = window::arenaInPlay(*screen.engine_);
  const std::uint32_t ms = millis(emscripten_get_now());
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    // The event lists the other fingers on the screen too; only those that changed count.
    if (t.isChanged == 0) continue;
    const int x = screen.px(static_cast<double>(t.targetX));
    const int y = screen.px(static_cast<double>(t.targetY));
    const std::int64_t id = t.identifier;
    const bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    // Tested before `fighting`: if a tap starts a fight, its finger lifts during the fight, and
    // the mouse button it pressed must still be released.
    if (lifted && id == screen.tapFinger_) {
      // The menus' finger, wherever the game went meanwhile.
      screen.tapFinger_ = -1;
      screen.input_.mouseButton(0, false, x, y, ms);
      continue;
    }
    if (fighting) {
      // The stick, the look area and the fire button.
      float cx = 0, cy = 0;
      screen.toCanvas(x, y, cx, cy);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) screen.touch_.down(id, cx, cy);
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) screen.touch_.move(id, cx, cy);
      if (lifted) screen.touch_.up(id);
      continue;
    }
    // On the menus the first finger down taps, drags and scrolls as the mouse does.
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && screen.tapFinger_ < 0) {
      screen.tapFinger_ = id;
      // Moves the pointer under the finger before the press, as a finger has no hovering motion to
      // do it.
      screen.input_.mouseMotion(x, y, 0, 0, ms);
      screen.input_.mouseButton(0, true, x, y, ms);
    } else if (id == screen.tapFinger_ && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      screen.input_.mouseMotion(x, y, 0, 0, ms);
    }
  }
  // Handled here: the browser makes no mouse events of these fingers, nor scrolls.
  return EM_TRUE;
}

}  // namespace arena::web
