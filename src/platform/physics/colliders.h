#pragma once
// What shots and bodies collide with: axis-aligned boxes (walls, crates) and
// spheres (body parts of characters).

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arena {

class Collider : public Component {
 protected:
  // The shape is fixed by the subclass, so filing and unfiling a collider
  // (a dying bot drops all its body parts at once) needs no type test.
  enum class Shape : std::uint8_t { Box, Sphere };
  explicit Collider(Shape shape) : shape_(shape) {}
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  Shape shape_;
  std::uint32_t entry_ = 0xFFFFFFFFU;  // in the physics world's broad phase while enabled
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  Vec3 center;          // local offset
  Vec3 size{1, 1, 1};   // full extents, scaled by the object's scale
  bool blocksBodies = true;

  // World-space corners; boxes ignore their object's rotation.
  Vec3 worldMin() const;
  Vec3 worldMax() const;
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  Vec3 center;  // local offset
  float radius = 0.25F;
  Vec3 worldCenter() const;
};

}  // namespace arena
