// Ray casts: the exact test of one collider, and the two ways of finding the
// nearest hit (the grid's cells along the ray, or every collider in turn).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"

namespace arena {
namespace {

bool isUnder(const GameObject* object, const GameObject* root) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o == root) return true;
  }
  return false;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where the ray meets the sphere at `centre` (its far side when it starts
// inside), or nothing; a sphere behind the ray gives a negative distance.
std::optional<float> sphereDistance(const SphereCollider& s, Vec3 centre, Vec3 origin, Vec3 dir) {
  const Vec3 oc = origin - centre;
  const float b = dot(oc, dir);
  const float c = dot(oc, oc) - s.radius() * s.radius();
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  const float root = std::sqrt(disc);
  return -b - root >= 0 ? -b - root : -b + root;
}

std::optional<float> sphereDistance(const SphereCollider& s, Vec3 origin, Vec3 dir) {
  return sphereDistance(s, s.worldCenter(), origin, dir);
}

// A body part filed from its top-level object alone stands straight above
// it: its world position is the top's plus the offset turned by the top's
// upright rotation, and its centre that plus a zero centre turned by its own
// world rotation. Every term those turns add is a (signed) zero when the
// rotations are finite, which the filing made sure of, and adding a zero
// leaves a non-zero figure as it is: so this is worldCenter() to the bit,
// without the walk up the transforms. Nothing when a zero's sign would count.
std::optional<Vec3> centreAboveTop(const BroadPhase::Entry& e, const SphereCollider& s) {
  if (!e.fromTop || !(s.center() == Vec3{})) return std::nullopt;
  const Transform& top = e.object->parent()->transform();
  const Vec3 at = top.localPosition();
  const Vec3 c{at.x, at.y + top.localScale().y * e.local.y, at.z};
  if (c.x == 0 || c.y == 0 || c.z == 0 || !std::isfinite(c.y)) return std::nullopt;
  return c;
}

// The slab test: where the ray enters the box (0 when it starts inside), or nothing.
std::optional<float> boxDistance(Vec3 lo, Vec3 hi, Vec3 origin, Vec3 dir) {
  // Above both faces and not heading down (the floor, for many rays): the
  // upright slab gives a miss below, whatever the others give.
  if (origin.y > hi.y && origin.y > lo.y && dir.y >= 0) return std::nullopt;
  float tMin = 0;
  float tMax = std::numeric_limits<float>::max();
  bool miss = false;
  for (int axis = 0; axis < 3 && !miss; ++axis) {
    const float o = axis == 0 ? origin.x : axis == 1 ? origin.y : origin.z;
    const float d = axis == 0 ? dir.x : axis == 1 ? dir.y : dir.z;
    const float l = axis == 0 ? lo.x : axis == 1 ? lo.y : lo.z;
    const float h = axis == 0 ? hi.x : axis == 1 ? hi.y : hi.z;
    if (std::fabs(d) < 1e-9F) {
      miss = o < l || o > h;
      continue;
    }
    float t0 = (l - o) / d;
    float t1 = (h - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    miss = tMin > tMax;
  }
  if (miss) return std::nullopt;
  return tMin;
}

// The ray's shadow on the floor, to turn away spheres it cannot reach before
// testing them exactly: a hit on a sphere lies above the disc its floor
// square (as binned) is drawn round, within half the square's side of its
// centre. The margin is far wider than the rounding of a grazing hit's
// distance or of these sums, and than a turn moves a part kept on its body's
// axis, so no sphere the exact test would hit is turned away.
struct FloorShadow {
  Vec3 origin;
  float dx, dz, length;  // the direction's floor part, and its length
  FloorShadow(Vec3 o, Vec3 dir) : origin(o), dx(dir.x), dz(dir.z), length(std::sqrt(dir.x * dir.x + dir.z * dir.z)) {}

  // Whether the ray, for 0 <= t <= limit, can pass over the disc.
  bool reaches(const FloorRect& rect, float limit) {
    // The limit changes only with a nearer hit: what it alone gives is kept.
    if (!(limit == seen_)) {
      seen_ = limit;
      endless_ = !std::isfinite(limit);  // an endless ray's margin would be too
      margin_ = SpatialGrid::kPad + 1e-3F * (std::fabs(limit) + 1.0F);
      far_ = limit * length * length;
    }
    if (endless_) return true;
    // Every point of the disc is within `reach` of its centre.
    const float reach = (std::max(rect.maxX - rect.minX, rect.maxZ - rect.minZ) * 0.5F + margin_) * length;
    const float rx = (rect.minX + rect.maxX) * 0.5F - origin.x;
    const float rz = (rect.minZ + rect.maxZ) * 0.5F - origin.z;
    const float across = rx * dz - rz * dx;
    const float along = rx * dx + rz * dz;
    return std::fabs(across) <= reach && along >= -reach && along <= far_ + reach;
  }

 private:
  float seen_ = std::numeric_limits<float>::quiet_NaN();
  bool endless_ = true;
  float margin_ = 0, far_ = 0;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycastEvery(Vec3 origin, Vec3 direction, float maxDistance,
                                                 const GameObject* ignore) const {
  const Vec3 dir = direction.normalized();
  if (dir == Vec3{}) return std::nullopt;
  std::optional<RayHit> best;
  auto consider = [&](Collider* c, std::optional<float> distance) {
    if (!distance || *distance < 0 || *distance > maxDistance) return;
    if (best && *distance >= best->distance) return;
    best = RayHit{c, origin + dir * *distance, *distance};
  };
  for (SphereCollider* s : spheres_) {
    if (ignore != nullptr && isUnder(&s->gameObject(), ignore)) continue;
    consider(s, sphereDistance(*s, origin, dir));
  }
  for (BoxCollider* box : boxes_) {
    if (ignore != nullptr && isUnder(&box->gameObject(), ignore)) continue;
    consider(box, boxDistance(box->worldMin(), box->worldMax(), origin, dir));
  }
  return best;
}

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            const GameObject* ignore) const {
  broad_.refresh();
  const Vec3 dir = direction.normalized();
  if (dir == Vec3{}) return std::nullopt;
  // Garbage in (or colliders out of all reach) makes the exact tests overflow;
  // testing everything in turn then gives the answer the game always had.
  if (!finite(origin) || !finite(dir) || std::isnan(maxDistance) || !SpatialGrid::reaches(origin) ||
      broad_.spheres().unbinnable() != 0 || broad_.boxes().unbinnable() != 0) {
    return raycastEvery(origin, direction, maxDistance, ignore);
  }
  std::optional<RayHit> best;
  std::uint64_t bestRank = 0;  // spheres before boxes, then the order of enabling
  auto bound = [&] { return best ? best->distance : maxDistance; };
  FloorShadow shadow(origin, dir);
  // The shooter is most often a top-level object: a box is on it when its
  // own top is.
  const bool ignoreTop = ignore != nullptr && ignore->parent() == nullptr;
  auto test = [&](std::uint32_t id) {
    // A crowd fills the cells a ray crosses: most of its spheres are off to
    // the side, turned away by their floor squares alone, before their
    // entries are read. Then the shooter's own body parts. A box is read
    // from the walls' table; its entry only when the ray hits it.
    const BroadPhase::Shadow& floor = broad_.shadow(id);
    const bool box = floor.kind == BroadPhase::Kind::Box;
    std::optional<float> distance;
    if (box) {
      const BroadPhase::Wall& w = broad_.wall(id);
      if (ignoreTop && w.top == ignore) return;
      if (ignore != nullptr && !ignoreTop && isUnder(broad_.entry(id).object, ignore)) return;
      const auto [lo, hi] = broad_.corners(id);
      distance = boxDistance(lo, hi, origin, dir);
    } else {
      if (!shadow.reaches(floor.rect, std::min(maxDistance, bound()))) return;
      const BroadPhase::Entry& e = broad_.entry(id);
      if (ignore != nullptr && isUnder(e.object, ignore)) return;
      const auto& sphere = static_cast<const SphereCollider&>(*e.component);
      const std::optional<Vec3> above = centreAboveTop(e, sphere);
      distance = sphereDistance(sphere, above ? *above : sphere.worldCenter(), origin, dir);
    }
    if (!distance || *distance < 0 || *distance > maxDistance) return;
    const BroadPhase::Entry& e = broad_.entry(id);
    const std::uint64_t rank = (box ? std::uint64_t{1} << 63U : 0U) | e.stamp;
    if (best && (*distance > best->distance || (*distance == best->distance && rank >= bestRank))) return;
    best = RayHit{static_cast<Collider*>(e.component), origin + dir * *distance, *distance};
    bestRank = rank;
  };
  SpatialGrid::alongRay(broad_.spheres(), broad_.boxes(), origin, dir, maxDistance, test, bound);
  return best;
}

}  // namespace arena
