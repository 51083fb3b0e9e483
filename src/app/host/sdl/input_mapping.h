#pragma once
// SDL's events into the game (app/host/game_input.h).

#include <SDL.h>

#include "app/host/game_input.h"

namespace arena::window {

// The game's key code for a window key, or -1 when the game does not use it.
int gameKey(SDL_Keycode key);

class InputMapping : public GameInput {
 public:
  InputMapping(Engine& engine, ToCanvas toCanvas);

  Action handle(const SDL_Event& event);
};

}  // namespace arena::window
