#pragma once
// Physics as far as the game needs it: bodies integrate their velocity each
// fixed step and slide along walls, rays find the first collider hit, and
// markers (characters) are searched for the nearest one in range. Colliders
// and markers are kept in a grid over the floor (broad_phase.h), so each
// query looks at what stands near it; the answers are those of testing
// everything in turn, ties going to what was enabled first.

#include <cstdint>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/function_ref.h"
#include "platform/core/math.h"
#include "platform/physics/broad_phase.h"

namespace arena {

class BoxCollider;
class Collider;
class Component;
class GameObject;
class Rigidbody;
class SphereCollider;
class Transform;

struct RayHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

class PhysicsWorld {
 public:
  void step(float dt);
  // Room for `copies` more trees like `tree` (its bodies, colliders and
  // markers), set aside as a level loads so that the copies its play builds
  // and removes allocate nothing here.
  void reserveFor(const GameObject& tree, std::size_t copies);
  // The nearest collider along the ray within maxDistance, skipping every
  // collider on or below `ignore` (the shooter's own body). Of colliders hit
  // at the same distance, spheres come before boxes, then the one enabled first.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                const GameObject* ignore = nullptr) const;
  // The same answer from testing every collider in turn: used for rays the
  // grid cannot walk (not finite, or from beyond its reach), and the
  // reference the grid is checked against.
  std::optional<RayHit> raycastEvery(Vec3 origin, Vec3 direction, float maxDistance,
                                     const GameObject* ignore = nullptr) const;
  // Moves a body's circle out of every wall it overlaps, in the order the
  // walls were enabled.
  void resolveWalls(Rigidbody& body) const;
  // The same by testing every wall in turn (the reference for the grid).
  void resolveWallsEvery(Rigidbody& body) const;

  // Markers: components whose object's position other layers search by
  // distance (the shooter layer's characters), each of a kind (its type).
  std::uint32_t addMarker(Component& marker, const std::type_info& kind);
  void removeMarker(std::uint32_t id);
  // Of the markers of `kind` closer than `range` to `at` (straight-line
  // distance between positions) that `accept` takes, the nearest; of equally
  // near ones, the one added first. `accept` must not change the world.
  Component* nearestMarker(Vec3 at, float range, const std::type_info& kind,
                           FunctionRef<bool(Component&)> accept) const;

  // The nearest box along the ray within maxDistance, spheres passed by: for
  // a look that bodies do not block (box_raycast.cpp). Of boxes hit at the
  // same distance, the one enabled first.
  std::optional<RayHit> raycastBoxes(Vec3 origin, Vec3 direction, float maxDistance) const;

  // A marker's group (a character's side), none by default: searches may
  // pass the markers of their own group by (visitMarkers).
  void setMarkerGroup(std::uint32_t id, std::optional<int> group);

  // Markers of `kind` ring by ring outwards from `at`, each handed to `visit`
  // with its distance, until every marker not yet handed over is farther than
  // `bound()` (which may shrink as the visit goes); one may come twice. For a
  // search of the nearest few (marker_visit.cpp). `visit` must not change the world.
  // Markers of group `pass` may be left out once they stand `near` or farther
  // in the floor plane: the grid then walks only the cells of other groups.
  void visitMarkers(Vec3 at, const std::type_info& kind, FunctionRef<void(Component&, float)> visit,
                    FunctionRef<float()> bound, float near = 0,
                    std::optional<int> pass = std::nullopt) const;

  std::size_t bodyCount() const { return bodies_.size(); }
  // The active boxes (floor, walls, cover), for a front end to draw.
  const std::vector<BoxCollider*>& boxes() const { return boxes_; }

 private:
  friend class Collider;
  friend class GameObject;
  friend class Rigidbody;
  friend class Transform;

  // Called by transforms and by re-parenting (game_object.cpp).
  void moved(GameObject& object) { broad_.moved(object); }
  void reparenting(GameObject& object) { broad_.detaching(object); }
  void reparented(GameObject& object) { broad_.attached(object); }
  void destroying(GameObject& object) { broad_.forget(object); }

  // Moves the body's circle at `p` out of the walls (the grid's way when it can).
  void pushOutOfWalls(Rigidbody& body, Vec3& p) const;
  void resolveWallsInTurn(Rigidbody& body, Vec3& p, std::size_t from) const;
  Component* nearestMarkerInTurn(Vec3 at, float range, const std::type_info& kind,
                                 FunctionRef<bool(Component&)> accept) const;

  std::vector<Rigidbody*> bodies_;
  std::vector<BoxCollider*> boxes_;
  std::vector<SphereCollider*> spheres_;
  std::vector<std::uint32_t> markers_;  // in the order they were added
  // Queries bin what moved since the last one first; the answers do not change.
  mutable BroadPhase broad_;
  // The walls near a body, by the order they were enabled (stamp, entry id).
  mutable std::vector<std::pair<std::uint64_t, std::uint32_t>> scratch_;
  std::vector<Rigidbody*> stepping_;  // the bodies of the step under way
};

}  // namespace arena
