#pragma once
// What a person's keyboard, mouse and clicks do to the game, for every host:
// held keys, mouse axes and buttons in the arena, and presses, drags and
// typing on the UI controls, all through the same calls the autopilot and
// the tests use. A host turns its own events (SDL's, the browser's) into
// these calls, with positions in its pixels and times in milliseconds.

#include <cstdint>
#include <functional>
#include <string_view>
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

// True while a match is being fought: an arena is loaded, its match has not
// ended and no panel (pause, settings, results, level-up) is shown.
bool arenaInPlay(Engine& engine);

// The topmost control under a canvas point, over every root of the running
// scenes; the kept-alive objects draw last, so they are tried first.
Control* controlUnder(Engine& engine, float x, float y);

// Presses the button of that name under `root` (found at any depth), as a click would.
bool pressNamed(GameObject* root, std::string_view name);

class GameInput {
 public:
  // What the host itself has to do for an event.
  enum class Action { None, ToggleFullscreen, ToggleMute, Quit };
  // The keys the game and the host care about; a game key is its character.
  enum class Key { Other, Escape, Backspace, Enter, Fullscreen, Mute };
  // Host pixels to canvas units.
  using ToCanvas = std::function<void(int px, int py, float& cx, float& cy)>;
  using TextInput = std::function<void(bool on)>;

  static constexpr float kMouseScale = 0.1F;   // axis units per pixel of mouse movement
  static constexpr float kDragThreshold = 12;  // canvas units before a press on a row becomes a drag

  // `textInput` is told when a field starts and stops taking typed text.
  GameInput(Engine& engine, ToCanvas toCanvas, TextInput textInput = {})
      : engine_(&engine), toCanvas_(std::move(toCanvas)), textInput_(std::move(textInput)) {}

  // `gameKey`: 'w', 'a', 's', 'd', ' ', '1'..'4', or -1 for `key` alone.
  Action key(Key key, int gameKey, bool down, bool repeat);
  void text(std::string_view utf8);
  // The focused field's whole text as an on-screen keyboard left it (which
  // may also have changed or removed earlier characters): the field is
  // brought there by backspaces and typing, the player's own path.
  void replaceText(std::string_view utf8);
  // The keyboard went away: the field stops taking text, submitted or not.
  void stopTyping(bool submit);
  // The pointer moved to (px, py), by (dx, dy) pixels (pointer lock gives only those).
  void mouseMotion(int px, int py, float dx, float dy, std::uint32_t ms);
  // Button 0 is the left one (fire, or a click), 1 the right one (aim).
  void mouseButton(int button, bool down, int px, int py, std::uint32_t ms);
  void wheel(int amount);

  // Around every fixed game step: the mouse movement since the last step goes
  // into the axes, and a key tapped and released within one displayed frame
  // is still held for one step.
  void beforeStep();
  void afterStep();

  render::PointerState pointer() const { return pointer_; }
  InputField* focusedField() const;

 protected:
  // Before every event: a field whose panel closed stops taking text, and
  // leaving the fight lets go of the trigger. True while fighting.
  bool settle();

 private:
  void pointerDown(float x, float y, std::uint32_t ms);
  void pointerMove(float x, float y, std::uint32_t ms);
  void pointerUp(float x, float y, std::uint32_t ms);
  void escape();
  void focus(InputField* field);
  void holdGame(int code, bool down);
  void holdButton(int button, bool down);
  void releaseGameHolds();

  Engine* engine_;
  ToCanvas toCanvas_;
  TextInput textInput_;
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
