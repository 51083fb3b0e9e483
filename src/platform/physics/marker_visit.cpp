// The markers round a point, nearest cells first, for searches that keep
// more than the nearest one (a bot's nearest few enemies).

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace arena {

void PhysicsWorld::visitMarkers(Vec3 at, const std::type_info& kind,
                                FunctionRef<void(Component&, float)> visit,
                                FunctionRef<float()> bound, float near, std::optional<int> pass) const {
  broad_.refresh();
  const SpatialGrid& grid = broad_.markers();
  const bool walkable = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && SpatialGrid::reaches(at);
  // Near rings and markers handed to every query: a marker of the passed
  // group is left out by its own floor distance, with a margin far wider
  // than the rounding of any other way of working that distance out.
  const bool passing = pass.has_value() && near < 1e4F;
  const std::int64_t passed = passing ? *pass : SpatialGrid::kNoGroup;
  const float limit = std::fmax(near, 0.0F) * (1 + 1e-4F) + 1e-4F;
  auto offer = [&](const BroadPhase::Spot& s) {
    if (s.kind != &kind && *s.kind != kind) return;
    if (passing && s.group == passed) {
      const float dx = at.x - s.point.x;
      const float dz = at.z - s.point.z;
      if (dx * dx + dz * dz > limit * limit) return;
    }
    const float d = (s.point - at).length();
    if (d < bound()) visit(*s.component, d);
  };
  if (!walkable) {
    for (const std::uint32_t id : markers_) offer(broad_.spotOf(id));
    return;
  }
  // From the first ring whose every marker stands farther than `near`, the
  // grid leaves the passed group out by itself.
  int firstPassing = 0;
  while (passing && !(SpatialGrid::ringDistance(firstPassing) > near)) ++firstPassing;
  grid.aroundPassing(at, passed, firstPassing, [&](std::uint32_t spot) { offer(broad_.spot(spot)); }, bound);
}

}  // namespace arena
