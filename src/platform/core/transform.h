#pragma once
// Placement of a scene object: position, rotation and scale relative to its
// parent, with world-space views derived through the parent chain. The world
// views are kept once worked out, until this transform, an ancestor's or the
// parent itself changes; they are worked out by the same operations in the
// same order either way, so the numbers are the same to the last bit.
//
// A change marks only the transform changed: those below it notice when
// they are next read, because the placement they were worked out from has
// been worked out again since (each transform counts its workings out). So
// turning a character touches none of the objects it carries.

#include <cstdint>
#include <cstring>

#include "platform/core/math.h"

namespace arena {

class BroadPhase;
class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    if (same(localPosition_, p)) return;
    localPosition_ = p;
    invalidate();
    touched();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    const Quat before = localRotation_;
    const Quat next = q.normalized();
    if (same(before, next)) return;
    localRotation_ = next;
    invalidate();
    turned(before);
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    invalidate();
    touched();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

  Vec3 position() const { return world().position; }
  void setPosition(Vec3 world);
  Quat rotation() const { return world().rotation; }
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  Vec3 lossyScale() const { return world().scale; }

  Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
  Vec3 right() const { return rotation().rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().rotate({0, 1, 0}); }

  // Turns the object about its own axes by the given Euler angles.
  void rotateLocal(Vec3 degrees) { setLocalRotation(localRotation_ * Quat::euler(degrees)); }

  GameObject& gameObject() const { return *owner_; }

 private:
  friend class BroadPhase;
  friend class Engine;
  friend class GameObject;
  friend class Scene;

  struct World {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
  };
  const World& world() const {
    if (up_ != nullptr) return worldBelow();
    if (stale_) refreshTop();
    return world_;
  }
  void refreshTop() const;
  const World& worldBelow() const;
  // This placement must be worked out again (and so, as they find out, every one below it).
  void invalidate() { stale_ = true; }
  // The object moved under another transform, or to the top level (null).
  void reparented(const Transform* up) {
    up_ = up;
    stale_ = true;
  }
  // The physics world's bookkeeping: colliders and markers on this object or
  // below it, and whether a change here is already waiting to be binned.
  struct IndexLink {
    std::uint32_t below = 0;
    std::uint32_t boxesBelow = 0;
    // On a top-level object: entries below it that stand off its upright axis.
    std::uint32_t offAxis = 0;
    std::uint32_t first = 0xFFFFFFFFU;  // the first entry on this object
    bool queued = false;
  };

  const Transform* parentTransform() const;
  // Setting a placement to the bits it holds (a body at rest, stepped) moves
  // nothing: the kept world views and the physics index stay as they are.
  template <class T>
  static bool same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
  // Tell the physics world when something it indexes may have moved.
  void touched() {
    if (index_.below != 0) changed();
  }
  void turned(Quat before) {
    if (index_.below != 0 && !turnMovesNothing(before)) changed();
  }
  // A top-level object turning about its upright axis by finite figures,
  // with everything indexed below it on that axis (a character facing
  // another way).
  bool turnMovesNothing(Quat before) const;
  void changed();

  // In the order a frame reads them: a character's moves and turns read the
  // first two cache lines of its object only.
  GameObject* owner_;
  const Transform* up_ = nullptr;  // the parent's transform
  IndexLink index_;
  mutable bool stale_ = true;
  mutable std::uint32_t stamp_ = 0;    // how many times world_ was worked out
  mutable std::uint32_t upStamp_ = 0;  // the parent's stamp when it was
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable World world_;
};

}  // namespace arena
