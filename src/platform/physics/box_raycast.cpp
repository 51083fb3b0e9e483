// Ray casts against the boxes alone: what a look sees past the bodies in
// its way.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"

namespace arena {
namespace {

// Where the ray enters the box [lo, hi] (0 when it starts inside), or nothing.
std::optional<float> entry(Vec3 lo, Vec3 hi, Vec3 origin, Vec3 dir) {
  const std::array<float, 3> o{origin.x, origin.y, origin.z};
  const std::array<float, 3> d{dir.x, dir.y, dir.z};
  const std::array<float, 3> l{lo.x, lo.y, lo.z};
  const std::array<float, 3> h{hi.x, hi.y, hi.z};
  float near = 0;
  float far = std::numeric_limits<float>::max();
  for (std::size_t a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-9F) {
      if (o[a] < l[a] || o[a] > h[a]) return std::nullopt;
      continue;
    }
    const float t0 = (l[a] - o[a]) / d[a];
    const float t1 = (h[a] - o[a]) / d[a];
    near = std::max(near, std::min(t0, t1));
    far = std::min(far, std::max(t0, t1));
    if (near > far) return std::nullopt;
  }
  return near;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<RayHit> PhysicsWorld::raycastBoxes(Vec3 origin, Vec3 direction, float maxDistance) const {
  broad_.refreshBoxes();
  const Vec3 dir = direction.normalized();
  if (dir == Vec3{} || !(maxDistance >= 0)) return std::nullopt;
  std::optional<RayHit> best;
  std::uint64_t bestStamp = 0;
  // `which()` gives the box and its order of enabling, asked only of a box hit.
  auto consider = [&](Vec3 lo, Vec3 hi, auto which) {
    const std::optional<float> t = entry(lo, hi, origin, dir);
    if (!t || *t > maxDistance) return;
    const auto [box, stamp] = which();
    if (best && (*t > best->distance || (*t == best->distance && stamp >= bestStamp))) return;
    best = RayHit{box, origin + dir * *t, *t};
    bestStamp = stamp;
  };
  // Rays the grid cannot walk go through every box in turn (enabling order).
  if (!finite(origin) || !finite(dir) || !SpatialGrid::reaches(origin) || broad_.boxes().unbinnable() != 0) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      consider(boxes_[i]->worldMin(), boxes_[i]->worldMax(), [&] { return std::pair<Collider*, std::uint64_t>{boxes_[i], i}; });
    }
    return best;
  }
  broad_.boxes().alongRay(
      origin, dir, maxDistance,
      [&](std::uint32_t id) {
        const auto [lo, hi] = broad_.corners(id);
        consider(lo, hi, [&] {
          const BroadPhase::Entry& e = broad_.entry(id);
          return std::pair<Collider*, std::uint64_t>{static_cast<Collider*>(e.component), e.stamp};
        });
      },
      [&] { return best ? best->distance : maxDistance; });
  return best;
}

}  // namespace arena
