/*
 * Turns host events into game input or UI presses, depending on whether a fight is running. Each
 * public event method first calls settle(), which drops stale focus and game holds and tells mouse
 * events which way to go. In a fight, movement and buttons gather for the engine's Input;
 * elsewhere the pointer methods follow one press from down to up as a click, a slider drag or a
 * row drag. Each game step must run between beforeStep() and afterStep(), which hand over the
 * movement and finish quick releases.
 */
#include "app/host/game_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/room_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/carousel.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "scenes/scene_names.h"

namespace arena::window {
namespace {

namespace names = scene_names;

GameObject* findDeep(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (GameObject* found = findDeep(root.child(i), name)) return found;
  }
  return nullptr;
}

Control* topIn(const Scene& scene, float x, float y) {
  for (std::size_t i = scene.rootCount(); i-- > 0;) {
    if (Control* c = controlAt(scene.root(i), x, y)) return c;
  }
  return nullptr;
}

Carousel* rowOf(Control* control) {
  return control != nullptr ? control->gameObject().getComponentInParent<Carousel>() : nullptr;
}

// Past either end of the track the value stays at that end, and a track without width gives the
// minimum. With x 100, width 200 and a range of 0 to 10, a pointer at 150 gives t = 0.25 and the
// value 2.5.
float sliderValueAt(const Slider& slider, float x) {
  const Rect& r = slider.rect;
  const float t = r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0F, 1.0F) : 0.0F;
  return slider.minValue() + t * (slider.maxValue() - slider.minValue());
}

}  // namespace

bool arenaInPlay(Engine& engine) {
  if (engine.activeSceneIndex() < names::kFirstArena) return false;
  GameObject* controller = engine.find(RoomController::kObjectName);
  if (controller == nullptr) return false;
  auto* rc = controller->getComponent<RoomController>();
  if (rc == nullptr || rc->End) return false;
  for (std::string_view panel : {names::kPausePanel, names::kSettingsPanel, names::kResultsPanel,
                                 names::kLevelUpPanel, names::kNoCoinPanel}) {
    if (engine.find(panel) != nullptr) return false;
  }
  // A time scale of zero counts as out of play even when none of these panels is shown.
  return engine.time().timeScale() != 0;
}

Control* controlUnder(Engine& engine, float x, float y) {
  if (Control* c = topIn(engine.keptAlive(), x, y)) return c;
  return engine.activeScene() != nullptr ? topIn(*engine.activeScene(), x, y) : nullptr;
}

// The depth-first search stops at the first object of that name, `root` included; if that one has
// no Button or refuses input, nothing is pressed and the result is false.
bool pressNamed(GameObject* root, std::string_view name) {
  GameObject* object = root != nullptr ? findDeep(*root, name) : nullptr;
  auto* button = object != nullptr ? object->getComponent<Button>() : nullptr;
  if (button == nullptr || !button->acceptsInput()) return false;
  button->press();
  return true;
}

InputField* GameInput::focusedField() const {
  InputField* field = focused_.get();
  return field != nullptr && field->acceptsInput() ? field : nullptr;
}

// The fight can end between two events, so the state is read afresh on each call. Out of play the
// release is repeated, and finds no buttons once the held set is empty.
bool GameInput::settle() {
  // A field whose panel closed stops taking text.
  if (focused_.rawTarget() != nullptr && focusedField() == nullptr) focus(nullptr);
  const bool playing = arenaInPlay(*engine_);
  if (!playing) releaseGameHolds();
  return playing;
}

GameInput::Action GameInput::key(Key key, int gameKey, bool down, bool repeat) {
  settle();
  if (InputField* field = focusedField()) {
    // Typing a name: keys edit the field and reach neither the game nor the host.
    if (!down) return Action::None;
    if (key == Key::Backspace) field->backspace();
    if (key == Key::Enter || key == Key::Escape) stopTyping(key == Key::Enter);
    return Action::None;
  }
  // Tested after the typing branch, so a held Backspace keeps deleting in a field while a held
  // game key counts once.
  if (down && repeat) return Action::None;
  Action action = Action::None;
  if (down && key == Key::Escape) escape();
  if (down && key == Key::Fullscreen) action = Action::ToggleFullscreen;
  if (down && key == Key::Mute) action = Action::ToggleMute;
  if (gameKey >= 0) holdGame(gameKey, down);
  return action;
}

void GameInput::text(std::string_view utf8) {
  settle();
  if (InputField* field = focusedField()) field->type(std::string(utf8));
}

void GameInput::replaceText(std::string_view utf8) {
  settle();
  InputField* field = focusedField();
  if (field == nullptr) return;
  // Keep the longest common start that ends on a character boundary.
  const std::string_view now = field->text();
  // Going from "café" to "cafè", four bytes match because é and è share their lead byte; the
  // second loop steps back to 3, so the whole letter is removed and typed again.
  std::size_t same = 0;
  while (same < now.size() && same < utf8.size() && now[same] == utf8[same]) ++same;
  while (same > 0 && same < now.size() && (static_cast<unsigned char>(now[same]) & 0xC0) == 0x80) --same;
  // Sizes are in bytes and one backspace may remove several, so the length is measured again on
  // each pass.
  while (field->text().size() > same) {
    const std::size_t before = field->text().size();
    field->backspace();
    if (field->text().size() == before) return;  // the field refused: leave it as it is
  }
  if (same < utf8.size()) field->type(std::string(utf8.substr(same)));
}

void GameInput::stopTyping(bool submit) {
  settle();
  InputField* field = focusedField();
  if (field == nullptr) return;
  if (submit) field->submit();
  focus(nullptr);
}

void GameInput::mouseMotion(int px, int py, float dx, float dy, std::uint32_t ms) {
  if (settle()) {
    motionX_ += dx;
    motionY_ += dy;
  }
  float x = 0;
  float y = 0;
  toCanvas_(px, py, x, y);
  pointerMove(x, y, ms);
}

void GameInput::mouseButton(int button, bool down, int px, int py, std::uint32_t ms) {
  const bool playing = settle();
  float x = 0;
  float y = 0;
  toCanvas_(px, py, x, y);
  if (playing || (!down && heldButtons_.contains(button))) {
    holdButton(button, down);
  } else if (button == 0) {
    if (down) {
      pointerDown(x, y, ms);
    } else {
      pointerUp(x, y, ms);
    }
  }
}

void GameInput::escape() {
  Engine& e = *engine_;
  // Settings are tried before pause, so with both open Escape cancels the settings and leaves the
  // pause panel for the next press.
  if (GameObject* settings = e.find(names::kSettingsPanel)) {
    pressNamed(settings, names::kCancelConfigButton);
  } else if (GameObject* pause = e.find(names::kPausePanel)) {
    pressNamed(pause, names::kResumeButton);
  } else if (GameObject* button = e.find(names::kPauseButton)) {
    pressNamed(button, names::kPauseButton);
  }
}

// A press reaches the engine at once, but a release that comes before the next step waits in
// lateKeys_ for afterStep(). Tapping 'w' between two steps therefore leaves it set for one step;
// pressing it again before that step cancels the waiting release.
void GameInput::holdGame(int code, bool down) {
  Input& in = engine_->input();
  if (down) {
    in.setKey(code, true);
    freshKeys_.insert(code);
    lateKeys_.erase(code);
  } else if (freshKeys_.contains(code)) {
    lateKeys_.insert(code);
  } else {
    in.setKey(code, false);
  }
}

void GameInput::holdButton(int button, bool down) {
  Input& in = engine_->input();
  if (down) {
    in.setMouseButton(button, true);
    heldButtons_.insert(button);
    freshButtons_.insert(button);
    lateButtons_.erase(button);
  } else {
    heldButtons_.erase(button);
    if (freshButtons_.contains(button)) {
      lateButtons_.insert(button);
    } else {
      in.setMouseButton(button, false);
    }
  }
}

void GameInput::releaseGameHolds() {
  // Leaving the fight (a panel opened): stop firing and aiming.
  Input& in = engine_->input();
  for (int button : heldButtons_) in.setMouseButton(button, false);
  heldButtons_.clear();
  // Movement not yet given to a step is dropped, so it cannot show up in the axes when the fight
  // resumes.
  motionX_ = 0;
  motionY_ = 0;
}

void GameInput::beforeStep() {
  Input& in = engine_->input();
  // One step takes all the movement gathered so far: 20 pixels right and 5 down give 2.0 and -0.5.
  // If a frame runs several steps the later ones see zero; if it runs none, the movement waits.
  in.setAxis("Mouse X", motionX_ * kMouseScale);
  in.setAxis("Mouse Y", -motionY_ * kMouseScale);  // the window's y grows downwards
  motionX_ = 0;
  motionY_ = 0;
}

void GameInput::afterStep() {
  Input& in = engine_->input();
  in.setAxis("Mouse X", 0);
  in.setAxis("Mouse Y", 0);
  for (int code : lateKeys_) in.setKey(code, false);
  for (int button : lateButtons_) in.setMouseButton(button, false);
  lateKeys_.clear();
  lateButtons_.clear();
  freshKeys_.clear();
  freshButtons_.clear();
}

void GameInput::focus(InputField* field) {
  if (field == focused_.rawTarget() && field != nullptr) {
    // Tapped again: a phone whose keyboard was put away shows it again.
    if (textInput_) textInput_(true);
    return;
  }
  focused_ = field;
  if (textInput_) textInput_(field != nullptr);
}

void GameInput::pointerDown(float x, float y, std::uint32_t ms) {
  pointer_ = {x, y, true};
  Control* control = controlUnder(*engine_, x, y);
  pressed_ = control;
  dragging_ = nullptr;
  pressX_ = x;
  lastX_ = x;
  velocity_ = 0;
  lastMotion_ = ms;
  auto* field = dynamic_cast<InputField*>(control);
  focus(field != nullptr && field->acceptsInput() && !field->readOnly ? field : nullptr);
  if (auto* slider = dynamic_cast<Slider*>(control)) slider->drag(sliderValueAt(*slider, x));
}

void GameInput::pointerMove(float x, float y, std::uint32_t ms) {
  pointer_.x = x;
  pointer_.y = y;
  if (!pointer_.down) return;
  Control* control = pressed_.get();
  if (control == nullptr) return;
  if (auto* slider = dynamic_cast<Slider*>(control)) {
    slider->drag(sliderValueAt(*slider, x));
    return;
  }
  Carousel* row = dragging_.get();
  // Below the threshold the press can still end as a click. The first dragBy covers the whole way
  // from the press, so the row catches up with the pointer.
  if (row == nullptr && std::fabs(x - pressX_) >= kDragThreshold) {
    // A press that moves along a row picks the row up instead of the button.
    row = rowOf(control);
    if (row != nullptr && row->acceptsInput()) {
      row->beginDrag();
      dragging_ = row;
      row->dragBy(x - pressX_);
      lastX_ = x;
    }
    return;
  }
  if (row != nullptr) {
    const float dx = x - lastX_;
    row->dragBy(dx);
    const std::uint32_t dt = ms - lastMotion_;
    // Moving 12 units in 16 ms gives 750 units a second. Two events in the same millisecond keep
    // the earlier speed, which also avoids dividing by zero.
    if (dt > 0) velocity_ = dx * 1000.0F / static_cast<float>(dt);
    lastX_ = x;
    lastMotion_ = ms;
  }
}

void GameInput::pointerUp(float x, float y, std::uint32_t ms) {
  pointer_ = {x, y, false};
  Control* control = pressed_.get();
  // Cleared before any control is called, so the press is over whatever the button sets off;
  // `control` keeps the target for the checks below.
  pressed_ = nullptr;
  if (Carousel* row = dragging_.get()) {
    dragging_ = nullptr;
    // A hand that stopped before letting go does not fling.
    const bool still = ms - lastMotion_ > 100;
    row->endDrag(still ? 0.0F : velocity_);
    return;
  }
  // A click lands where it started, as on any desktop.
  if (control == nullptr || controlUnder(*engine_, x, y) != control) return;
  if (auto* button = dynamic_cast<Button*>(control)) button->press();
  if (auto* toggle = dynamic_cast<Toggle*>(control)) toggle->click();
}

void GameInput::wheel(int amount) {
  // The wheel does nothing in a fight. Elsewhere an event makes one previous() or next() call,
  // however large the amount.
  if (settle()) return;
  Carousel* row = rowOf(controlUnder(*engine_, pointer_.x, pointer_.y));
  if (row == nullptr || !row->acceptsInput() || amount == 0) return;
  if (amount > 0) {
    row->previous();
  } else {
    row->next();
  }
}

}  // namespace arena::window
