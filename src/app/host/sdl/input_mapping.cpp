#include "app/host/sdl/input_mapping.h"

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

float sliderValueAt(const Slider& slider, float x) {
  const Rect& r = slider.rect;
  const float t = r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0F, 1.0F) : 0.0F;
  return slider.minValue() + t * (slider.maxValue() - slider.minValue());
}

}  // namespace

int gameKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_w: return 'w';
    case SDLK_a: return 'a';
    case SDLK_s: return 's';
    case SDLK_d: return 'd';
    case SDLK_SPACE: return ' ';
    case SDLK_1: return '1';
    case SDLK_2: return '2';
    case SDLK_3: return '3';
    case SDLK_4: return '4';
    default: return -1;
  }
}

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
  return engine.time().timeScale() != 0;
}

Control* controlUnder(Engine& engine, float x, float y) {
  if (Control* c = topIn(engine.keptAlive(), x, y)) return c;
  return engine.activeScene() != nullptr ? topIn(*engine.activeScene(), x, y) : nullptr;
}

bool pressNamed(GameObject* root, std::string_view name) {
  GameObject* object = root != nullptr ? findDeep(*root, name) : nullptr;
  auto* button = object != nullptr ? object->getComponent<Button>() : nullptr;
  if (button == nullptr || !button->acceptsInput()) return false;
  button->press();
  return true;
}

InputField* InputMapping::focusedField() const {
  InputField* field = focused_.get();
  return field != nullptr && field->acceptsInput() ? field : nullptr;
}

InputMapping::Action InputMapping::handle(const SDL_Event& event) {
  Action action = Action::None;
  // A field whose panel closed stops taking text.
  if (focused_.rawTarget() != nullptr && focusedField() == nullptr) focus(nullptr);
  const bool playing = arenaInPlay(*engine_);
  if (!playing) releaseGameHolds();
  switch (event.type) {
    case SDL_QUIT:
      action = Action::Quit;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key, event.type == SDL_KEYDOWN, action);
      break;
    case SDL_TEXTINPUT:
      if (InputField* field = focusedField()) field->type(event.text.text);
      break;
    case SDL_MOUSEMOTION: {
      if (playing) {
        motionX_ += static_cast<float>(event.motion.xrel);
        motionY_ += static_cast<float>(event.motion.yrel);
      }
      float x = 0;
      float y = 0;
      toCanvas_(event.motion.x, event.motion.y, x, y);
      pointerMove(x, y, event.motion.timestamp);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      float x = 0;
      float y = 0;
      toCanvas_(event.button.x, event.button.y, x, y);
      if (playing || (!down && heldButtons_.contains(event.button.button == SDL_BUTTON_LEFT ? 0 : 1))) {
        if (event.button.button == SDL_BUTTON_LEFT) holdButton(0, down);
        if (event.button.button == SDL_BUTTON_RIGHT) holdButton(1, down);
      } else if (event.button.button == SDL_BUTTON_LEFT) {
        if (down) {
          pointerDown(x, y);
        } else {
          pointerUp(x, y);
        }
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (!playing) wheel(event.wheel.y);
      break;
    default:
      break;
  }
  return action;
}

void InputMapping::key(const SDL_KeyboardEvent& event, bool down, Action& action) {
  const SDL_Keycode sym = event.keysym.sym;
  if (InputField* field = focusedField()) {
    // Typing a name: keys edit the field and reach neither the game nor the window.
    if (!down) return;
    if (sym == SDLK_BACKSPACE) field->backspace();
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
      field->submit();
      focus(nullptr);
    }
    if (sym == SDLK_ESCAPE) focus(nullptr);
    return;
  }
  if (down && event.repeat != 0) return;
  if (down && sym == SDLK_ESCAPE) escape();
  if (down && sym == SDLK_F11) action = Action::ToggleFullscreen;
  if (down && sym == SDLK_m) action = Action::ToggleMute;
  const int code = gameKey(sym);
  if (code >= 0) holdGame(code, down);
}

void InputMapping::escape() {
  Engine& e = *engine_;
  if (GameObject* settings = e.find(names::kSettingsPanel)) {
    pressNamed(settings, names::kCancelConfigButton);
  } else if (GameObject* pause = e.find(names::kPausePanel)) {
    pressNamed(pause, names::kResumeButton);
  } else if (GameObject* button = e.find(names::kPauseButton)) {
    pressNamed(button, names::kPauseButton);
  }
}

void InputMapping::holdGame(int code, bool down) {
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

void InputMapping::holdButton(int button, bool down) {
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

void InputMapping::releaseGameHolds() {
  // Leaving the fight (a panel opened): stop firing and aiming.
  Input& in = engine_->input();
  for (int button : heldButtons_) in.setMouseButton(button, false);
  heldButtons_.clear();
  motionX_ = 0;
  motionY_ = 0;
}

void InputMapping::beforeStep() {
  Input& in = engine_->input();
  in.setAxis("Mouse X", motionX_ * kMouseScale);
  in.setAxis("Mouse Y", -motionY_ * kMouseScale);  // the window's y grows downwards
  motionX_ = 0;
  motionY_ = 0;
}

void InputMapping::afterStep() {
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

void InputMapping::focus(InputField* field) {
  if (field == focused_.rawTarget() && field != nullptr) return;
  focused_ = field;
  if (field != nullptr) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void InputMapping::pointerDown(float x, float y) {
  pointer_ = {x, y, true};
  Control* control = controlUnder(*engine_, x, y);
  pressed_ = control;
  dragging_ = nullptr;
  pressX_ = x;
  lastX_ = x;
  velocity_ = 0;
  lastMotion_ = SDL_GetTicks();
  auto* field = dynamic_cast<InputField*>(control);
  focus(field != nullptr && field->acceptsInput() && !field->readOnly ? field : nullptr);
  if (auto* slider = dynamic_cast<Slider*>(control)) slider->drag(sliderValueAt(*slider, x));
}

void InputMapping::pointerMove(float x, float y, std::uint32_t timestamp) {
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
    const std::uint32_t dt = timestamp - lastMotion_;
    if (dt > 0) velocity_ = dx * 1000.0F / static_cast<float>(dt);
    lastX_ = x;
    lastMotion_ = timestamp;
  }
}

void InputMapping::pointerUp(float x, float y) {
  pointer_ = {x, y, false};
  Control* control = pressed_.get();
  pressed_ = nullptr;
  if (Carousel* row = dragging_.get()) {
    dragging_ = nullptr;
    // A hand that stopped before letting go does not fling.
    const bool still = SDL_GetTicks() - lastMotion_ > 100;
    row->endDrag(still ? 0.0F : velocity_);
    return;
  }
  // A click lands where it started, as on any desktop.
  if (control == nullptr || controlUnder(*engine_, x, y) != control) return;
  if (auto* button = dynamic_cast<Button*>(control)) button->press();
  if (auto* toggle = dynamic_cast<Toggle*>(control)) toggle->click();
}

void InputMapping::wheel(int amount) {
  Carousel* row = rowOf(controlUnder(*engine_, pointer_.x, pointer_.y));
  if (row == nullptr || !row->acceptsInput() || amount == 0) return;
  if (amount > 0) {
    row->previous();
  } else {
    row->next();
  }
}

}  // namespace arena::window
