/*
 * Translates SDL events into GameInput calls and passes back what the host must do itself. A key
 * event is looked up in two independent tables, one for host keys and one for game keys, and both
 * results go to key() together. Typed characters come separately as SDL text events, which the
 * constructor's callback switches on and off as a field gains or loses focus.
 */
#include "app/host/sdl/input_mapping.h"

namespace arena::window {
namespace {

GameInput::Key hostKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE: return GameInput::Key::Escape;
    case SDLK_BACKSPACE: return GameInput::Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return GameInput::Key::Enter;
    case SDLK_F11: return GameInput::Key::Fullscreen;
    case SDLK_m: return GameInput::Key::Mute;
    default: return GameInput::Key::Other;
  }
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

InputMapping::InputMapping(Engine& engine, ToCanvas toCanvas)
    : GameInput(engine, std::move(toCanvas), [](bool on) {
        if (on) {
          SDL_StartTextInput();
        } else {
          SDL_StopTextInput();
        }
      }) {}

InputMapping::Action InputMapping::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Action::Quit;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Either lookup may come up empty: M gives Mute with -1, W gives Other with 'w'. Whether the
      // key edits a field instead is decided in key().
      return key(hostKey(event.key.keysym.sym), gameKey(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                 event.key.repeat != 0);
    case SDL_TEXTINPUT:
      text(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      mouseMotion(event.motion.x, event.motion.y, static_cast<float>(event.motion.xrel),
                  static_cast<float>(event.motion.yrel), event.motion.timestamp);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
        // SDL numbers the left button 1 and the right one 3; the game expects 0 and 1, and other
        // buttons are ignored.
        mouseButton(event.button.button == SDL_BUTTON_LEFT ? 0 : 1, event.type == SDL_MOUSEBUTTONDOWN, event.button.x,
                    event.button.y, event.button.timestamp);
      }
      break;
    case SDL_MOUSEWHEEL:
      wheel(event.wheel.y);
      break;
    default:
      break;
  }
  return Action::None;
}

}  // namespace arena::window
