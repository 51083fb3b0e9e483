// The markers round a point, nearest cells first, for searches that keep
// more than the nearest one (a bot's nearest few enemies).

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace arena {

void PhysicsWorld::visitMarkers(Vec3 at, const std::type_info& kind,
                                const std::function<void(Component&, float)>& visit,
                                const std::function<float()>& bound, float near, std::optional<int> pass) const {
  broad_.refresh();
  const SpatialGrid& grid = broad_.markers();
  const bool walkable = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && SpatialGrid::reaches(at);
  // Near rings and markers handed to every query: a marker of the passed
  // group is left out by its own floor distance, with a margin far wider
  // than the rounding of any other way of working that distance out.
  const bool passing = pass.has_value() && near < 1e4F;
  const std::int64_t passed = passing ? *pass : SpatialGrid::kNoGroup;
  const float limit = std::fmax(near, 0.0F) * (1 + 1e-4F) + 1e-4F;
  auto offer = [&](std::uint32_t id) {
    const BroadPhase::Entry& e = broad_.entry(id);
    if (e.markerKind != &kind && *e.markerKind != kind) return;
    if (passing && grid.group(id) == passed) {
      const float dx = at.x - e.point.x;
      const float dz = at.z - e.point.z;
      if (dx * dx + dz * dz > limit * limit) return;
    }
    const float d = (e.point - at).length();
    if (d < bound()) visit(*e.component, d);
  };
  if (!walkable) {
    for (const std::uint32_t id : markers_) offer(id);
    return;
  }
  // From the first ring whose every marker stands farther than `near`, the
  // grid leaves the passed group out by itself.
  int firstPassing = 0;
  while (passing && !(SpatialGrid::ringDistance(firstPassing) > near)) ++firstPassing;
  grid.aroundPassing(at, passed, firstPassing, offer, bound);
}

}  // namespace arena
