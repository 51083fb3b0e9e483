#pragma once
// What a bot sees: whether a line from its eye reaches a point on another
// character, and what stops it when not. Bodies are the physics world's
// spheres and cover its boxes, so a crate below the line lets it pass while
// a boulder or a wall stops it, as they do shots.

#include <optional>

#include "platform/core/math.h"

namespace arena {

class Character;
class Engine;
struct RayHit;

enum class LineOfFire {
  Clear,  // nothing in the way, or an enemy (a shot there still hits an enemy)
  Ally,   // a body of the looker's own side comes first
  Cover,  // a box comes first
};

// Whether two characters fight each other: no side on either, or different sides.
bool enemies(const Character& a, const Character& b);

// The first thing along the ray from `origin` (skipping `self`'s own body)
// within `maxDistance`; boxes count only when nearer than `coverBefore`
// (a box behind the target stops nothing that matters). The body of
// `target`, the one aimed at, is clear without a look at its components.
LineOfFire alongRay(Engine& engine, const Character& self, const Character* target, Vec3 origin, Vec3 direction,
                    float maxDistance, float coverBefore);
// The same for a ray already cast (a shot about to go off).
LineOfFire classify(const std::optional<RayHit>& hit, const Character& self, const Character* target,
                    float coverBefore);
// The line from `from` to the point `to` on the body of `target`.
LineOfFire lineTo(Engine& engine, const Character& self, const Character& target, Vec3 from, Vec3 to);

// Heights above a character's feet that bots look from and at.
inline constexpr float kEyeHeight = 1.5F;
inline constexpr float kChestHeight = 1.25F;
inline constexpr float kHeadHeight = 1.8F;

// Whether a box stands between `from` and `to`: bodies on the way do not
// hide what is behind them.
bool boxBetween(Engine& engine, Vec3 from, Vec3 to);

// Whether `self` standing at `eye` sees `other`: a line to its chest or head
// that no box stops (bodies do not block the view, only the fire).
bool sees(Engine& engine, Vec3 eye, const Character& other);

}  // namespace arena
