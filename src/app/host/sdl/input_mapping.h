#pragma once
// Turns window events into what the game reads: held keys, mouse axes and
// buttons in the arena, and presses, drags and typing on the UI controls,
// all through the same calls the autopilot and the tests use.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_set>

#include "app/render/widgets.h"
#include "platform/core/ref.h"

namespace arena {
class Carousel;
class Control;
class Engine;
class GameObject;
class InputField;
}  // namespace arena

namespace arena::window {

// The game's key code for a window key, or -1 when the game does not use it.
int gameKey(SDL_Keycode key);

// True while a match is being fought: an arena is loaded, its match has not
// ended and no panel (pause, settings, results, level-up) is shown.
bool arenaInPlay(Engine& engine);

// The topmost control under a canvas point, over every root of the running
// scenes; the kept-alive objects draw last, so they are tried first.
Control* controlUnder(Engine& engine, float x, float y);

// Presses the button of that name under `root` (found at any depth), as a click would.
bool pressNamed(GameObject* root, std::string_view name);

class InputMapping {
 public:
  // What the window itself has to do for an event.
  enum class Action { None, ToggleFullscreen, ToggleMute, Quit };
  // Window pixels to canvas units.
  using ToCanvas = std::function<void(int px, int py, float& cx, float& cy)>;

  static constexpr float kMouseScale = 0.1F;  // axis units per pixel of mouse movement
  static constexpr float kDragThreshold = 12;  // canvas units before a press on a row becomes a drag

  InputMapping(Engine& engine, ToCanvas toCanvas) : engine_(&engine), toCanvas_(std::move(toCanvas)) {}

  Action handle(const SDL_Event& event);
  // Around every fixed game step: the mouse movement since the last step goes
  // into the axes, and a key tapped and released within one displayed frame
  // is still held for one step.
  void beforeStep();
  void afterStep();

  render::PointerState pointer() const { return pointer_; }
  InputField* focusedField() const;

 private:
  void key(const SDL_KeyboardEvent& event, bool down, Action& action);
  void pointerDown(float x, float y);
  void pointerMove(float x, float y, std::uint32_t timestamp);
  void pointerUp(float x, float y);
  void wheel(int amount);
  void escape();
  void focus(InputField* field);
  void holdGame(int code, bool down);
  void holdButton(int button, bool down);
  void releaseGameHolds();

  Engine* engine_;
  ToCanvas toCanvas_;
  render::PointerState pointer_;
  float motionX_ = 0;
  float motionY_ = 0;
  // Game holds pressed since the last step, and releases waiting for one step.
  std::unordered_set<int> freshKeys_, lateKeys_, freshButtons_, lateButtons_, heldButtons_;

  // The press in progress on the UI.
  Ref<Control> pressed_;
  Ref<Carousel> dragging_;
  float pressX_ = 0;
  float lastX_ = 0;
  float velocity_ = 0;  // canvas units per second along the row
  std::uint32_t lastMotion_ = 0;
  Ref<InputField> focused_;
};

}  // namespace arena::window
