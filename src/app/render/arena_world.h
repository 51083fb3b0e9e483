#pragma once
// The arena in 3D: the ground round it, the floor, the walls and the cover
// (every box of the physics world, drawn by what it does: walls, crates
// that stop bodies but let high shots pass, containers that stop both),
// every character as its model with its weapons, and the shots' tracers,
// muzzle flashes and sparks.

#include <unordered_map>

#include "app/render/world_batch.h"

namespace arena {
class Character;
class Engine;
}

namespace arena::render {

// The side colours: the player's blue, the bots' red, anything else amber.
Color sideColor(int side);

// When each body fell, so a death plays as a fall: the renderer's own
// memory, never the scene's.
class Falls {
 public:
  static constexpr double kSeconds = 0.45;
  // How far the fall has gone for a character seen at `now`: 0 standing, 1 lying.
  float progress(const Character& character, double now);

 private:
  std::unordered_map<const Character*, double> since_;
};

// Adds everything of the arena to the batch; `now` is game time.
void addArena(WorldBatch& batch, Engine& engine, double now, Falls& falls);

}  // namespace arena::render
