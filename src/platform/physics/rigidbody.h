#pragma once
// A body moved by the physics step: its velocity carries it across the
// arena floor, walls stop it, and rotation moves are applied at the step.
// Bodies are upright circles on the floor plane (x, z) for collision.

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arena {

class Rigidbody final : public Component {
 public:
  Vec3 velocity;
  float radius = 0.4F;
  bool isKinematic = false;  // moved only by code, never by the step

  Quat rotation() const;
  // Turns the body to `rotation` at the next physics step.
  void moveRotation(Quat rotation) { pendingRotation_ = rotation; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  std::optional<Quat> pendingRotation_;
};

}  // namespace arena
