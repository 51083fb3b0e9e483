#pragma once
// The arena seen from above: floor, walls and cover from the physics boxes,
// then every character as a disc with its facing and the weapon in hand,
// placed through the scene's main camera so the damage numbers (laid out by
// that camera) sit on the bodies they came from.

#include <SDL.h>

#include "app/window/draw_primitives.h"

namespace arena {
class Camera;
class Engine;
}  // namespace arena

namespace arena::window {

// Where a world position lands on the 1280x720 canvas.
struct ArenaView {
  Vec3 centre;                 // used when the scene has no main camera
  const Camera* camera = nullptr;
  Vec3 toCanvas(Vec3 world) const;
  float metre(Vec3 at) const;  // canvas units per metre along x at `at`
};

// True when the active scene has a "Player" and the arena was drawn.
bool drawArena(SDL_Renderer* sdl, const Viewport& view, Engine& engine);
// The view drawArena uses, for tests and the window's aiming.
bool arenaView(Engine& engine, ArenaView& out);

}  // namespace arena::window
