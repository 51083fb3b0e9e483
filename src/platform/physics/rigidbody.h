#pragma once
// A body moved by the physics step: its velocity carries it across the
// arena floor, walls stop it, and rotation moves are applied at the step.
// Bodies are upright circles on the floor plane (x, z) for collision.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/spatial_grid.h"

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
  // The walls near it as last looked up (wall-grid entries in the order they
  // were enabled), with the cells and the grid version they came from: it
  // crosses into other cells only every few dozen steps.
  struct NearWalls {
    RecycledVector<std::uint32_t> ids;
    SpatialGrid::Cells cells;
    std::uint64_t version = 0;
    // Where the walls last left it alone (a body at rest is stepped to the
    // same bits), with what that answer rested on: its radius, the walls'
    // placements (BroadPhase::wallsChanged) and the walls it overlapped
    // that let bodies through (the floor), whose flag may be set since.
    bool clear = false;
    std::uint8_t passable = 0;
    std::array<std::uint32_t, 2> passableIds{};
    Vec3 clearAt;
    float clearRadius = 0;
    std::uint64_t clearWalls = 0;
  } nearWalls_;
};

}  // namespace arena
