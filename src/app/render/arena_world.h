#pragma once
// The arena in 3D: the ground round it, the floor, the walls and the cover
// (every box of the physics world, drawn by what it does: walls, crates
// that stop bodies but let high shots pass, containers that stop both),
// every character as its model with its weapons, and the shots' tracers,
// muzzle flashes and sparks.

#include "app/render/world_batch.h"

namespace arena {
class Engine;
}

namespace arena::render {

// The side colours: the player's blue, the bots' red, anything else amber.
Color sideColor(int side);

// Adds everything of the arena to the batch; `now` is game time.
void addArena(WorldBatch& batch, Engine& engine, double now);

}  // namespace arena::render
