#pragma once
// Physics as far as the game needs it: bodies integrate their velocity each
// fixed step and slide along walls, and rays find the first collider hit.

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace arena {

class BoxCollider;
class Collider;
class GameObject;
class Rigidbody;
class SphereCollider;

struct RayHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

class PhysicsWorld {
 public:
  void step(float dt);
  // The nearest collider along the ray within maxDistance, skipping every
  // collider on or below `ignore` (the shooter's own body).
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                const GameObject* ignore = nullptr) const;
  // Moves a body's circle out of every wall it overlaps.
  void resolveWalls(Rigidbody& body) const;

  std::size_t bodyCount() const { return bodies_.size(); }
  // The active boxes (floor, walls, cover), for a front end to draw.
  const std::vector<BoxCollider*>& boxes() const { return boxes_; }

 private:
  friend class Rigidbody;
  friend class Collider;
  std::vector<Rigidbody*> bodies_;
  std::vector<BoxCollider*> boxes_;
  std::vector<SphereCollider*> spheres_;
};

}  // namespace arena
