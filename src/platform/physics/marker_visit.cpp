// The markers round a point, nearest cells first, for searches that keep
// more than the nearest one (a bot's nearest few enemies).

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace arena {

void PhysicsWorld::visitMarkers(Vec3 at, const std::type_info& kind,
                                const std::function<void(Component&, float)>& visit,
                                const std::function<float()>& bound, float near,
                                const std::function<bool(Component&)>& skipFar) const {
  broad_.refresh();
  const bool walkable = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && SpatialGrid::reaches(at);
  bool far = false;  // every marker of the ring under way is farther than `near`
  auto offer = [&](std::uint32_t id) {
    const BroadPhase::Entry& e = broad_.entry(id);
    if (e.markerKind != &kind && *e.markerKind != kind) return;
    if (far && skipFar(*e.component)) return;
    const float d = (e.point - at).length();
    if (d < bound()) visit(*e.component, d);
  };
  if (!walkable) {
    for (const std::uint32_t id : markers_) offer(id);
    return;
  }
  auto ring = [&](int k) { far = skipFar && SpatialGrid::ringDistance(k) > near; };
  broad_.markers().around(at, offer, bound, ring);
}

}  // namespace arena
