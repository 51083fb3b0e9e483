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
  // The size fields changed: the broad phase files it again at the next
  // physics step, as it would have found by looking.
  void reshaped();

 private:
  friend class PhysicsWorld;
  Shape shape_;
  std::uint32_t entry_ = 0xFFFFFFFFU;  // in the physics world's broad phase while enabled
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  // Local offset.
  const Vec3& center() const { return center_; }
  void setCenter(Vec3 center) {
    center_ = center;
    reshaped();
  }
  // Full extents, scaled by the object's scale.
  const Vec3& size() const { return size_; }
  void setSize(Vec3 size) {
    size_ = size;
    reshaped();
  }
  bool blocksBodies = true;

  // World-space corners; boxes ignore their object's rotation.
  Vec3 worldMin() const;
  Vec3 worldMax() const;

 private:
  Vec3 center_;
  Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  // Local offset.
  const Vec3& center() const { return center_; }
  void setCenter(Vec3 center) {
    center_ = center;
    reshaped();
  }
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    reshaped();
  }
  Vec3 worldCenter() const;

 private:
  Vec3 center_;
  float radius_ = 0.25F;
};

}  // namespace arena
