#pragma once
// Character and weapon models from parts. A character's parts follow its
// scene objects: each cosmetic set ("Skins", "Hairs", "Beards", "Helmets",
// "Accessories" under "Model") shows the parts of its one active item, from
// one table of parts per category; weapons take their shape from their
// catalogue family and stats and a colour of their own.

#include <string_view>

#include <glm/mat4x4.hpp>

#include "app/render/world_batch.h"
#include "platform/core/math.h"

namespace arena {
class GameObject;
}

namespace arena::render {

// What a character looks like this frame, read from its objects.
struct Looks {
  Color skin{0.45F, 0.47F, 0.38F, 1};
  Color side{0.25F, 0.55F, 1.0F, 1};
  int items[5] = {-1, -1, -1, -1, -1};  // hair, beard, helmet, accessory: catalogue index or -1 (skin at 0)
  Color tints[5]{};
};
enum Category { kSkin = 0, kHair = 1, kBeard = 2, kHelmet = 3, kAccessory = 4 };

// The first active child of a set (the item its applier shows), if any.
const GameObject* shownChild(const GameObject* set);

// Reads the shown item of every cosmetic set under `model` (the "Model" object or the lobby's "Body").
Looks readLooks(const GameObject* model, Color side);

// The character's body and worn looks, standing at `root` (feet on the
// floor, facing +z). `fallen`: lying on its back.
void addCharacter(WorldBatch& batch, const glm::mat4& root, const Looks& looks, float shade = 1);

// A weapon by its shown name, in a frame whose origin is the grip and +z
// the muzzle's way. Unknown names draw nothing; returns the muzzle's
// distance ahead of the grip.
float addWeapon(WorldBatch& batch, const glm::mat4& grip, std::string_view name);

// The shown weapon of every holster set under `holsters` (a fighter's
// "PistolSide", "RifleSide", "KnifeSide"; the lobby figure's "...Holster"),
// worn at the right hip, across the back and at the left hip.
void addHolstered(WorldBatch& batch, const glm::mat4& root, const GameObject* holsters);

}  // namespace arena::render
