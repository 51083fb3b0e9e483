// The markers round a point, nearest cells first, for searches that keep
// more than the nearest one (a bot's nearest few enemies).

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace arena {

void PhysicsWorld::visitMarkers(Vec3 at, const std::type_info& kind,
                                const std::function<void(Component&, float)>& visit,
                                const std::function<float()>& bound) const {
  broad_.refresh();
  const bool walkable = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && SpatialGrid::reaches(at);
  auto offer = [&](std::uint32_t id) {
    const BroadPhase::Entry& e = broad_.entry(id);
    if (*e.markerKind != kind) return;
    const float d = (e.object->transform().position() - at).length();
    if (d < bound()) visit(*e.component, d);
  };
  if (!walkable) {
    for (const std::uint32_t id : markers_) offer(id);
    return;
  }
  broad_.markers().around(at, offer, bound);
}

}  // namespace arena
