#pragma once
// The page's canvas: a WebGL 2 context the renderer draws into, sized to the
// canvas's pixels, and the player's keyboard, mouse (with pointer lock while
// fighting) and fingers, turned into the game's input through the same core
// as the desktop's (app/host/game_input.h) and its touch controls.

#include <emscripten/html5.h>

#include <cstdint>
#include <memory>

#include "app/host/game_input.h"
#include "app/host/touch.h"
#include "app/host/web/web_sound.h"
#include "app/render/renderer.h"

namespace arena {
class Engine;
}

namespace arena::web {

class WebScreen {
 public:
  // Throws std::runtime_error when the browser has no WebGL 2. `autopilot`:
  // the page only watches, the controls are the autopilot's.
  WebScreen(Engine& engine, bool autopilot);
  ~WebScreen();
  WebScreen(const WebScreen&) = delete;
  WebScreen& operator=(const WebScreen&) = delete;

  // Around every fixed game step, as the desktop window does.
  void beforeStep();
  void afterStep();
  void draw(double nowMs);
  // The page's text box (the phone's keyboard) changed the text, or went away.
  void typed(const char* text) { input_.replaceText(text); }
  void typingDone(bool submit) { input_.stopTyping(submit); }
  // Pauses a fight in progress as Escape does; anything else stays as it is.
  void pauseFight();

 private:
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* event, void* self);
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);

  void resize();
  // CSS pixels of the canvas to its drawing pixels.
  int px(double css) const { return static_cast<int>(css * ratio_); }
  void toCanvas(int x, int y, float& cx, float& cy) const;
  void updatePointerLock();
  void textInput(bool on);

  Engine* engine_;
  const bool autopilot_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  int width_ = 0;  // the drawing buffer, in pixels
  int height_ = 0;
  double ratio_ = 1;
  window::GameInput input_;
  window::TouchControls touch_;
  WebSound sound_;
  std::unique_ptr<render::Renderer> renderer_;  // made once the context is current
  std::int64_t tapFinger_ = -1;           // on the menus, the finger that acts as the mouse
  bool locked_ = false;
};

}  // namespace arena::web
