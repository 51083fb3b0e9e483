#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace arena {
namespace {

// How far a body may be pushed by the walls near it before the walls farther
// off are tested too.
constexpr float kSlide = 1.0F;
// Bodies wider than this (metres) are tested against every wall.
constexpr float kWidestBody = 1000.0F;

// Keeps the order (rays meet colliders in it for ties). A plain loop, not
// the library's unrolled find: a dead body's parts each leave once, cold.
template <class T>
void unlist(std::vector<T*>& list, T* item) {
  const std::size_t n = list.size();
  std::size_t i = 0;
  while (i < n && list[i] != item) ++i;
  std::size_t kept = i;
  for (; i < n; ++i) {
    if (list[i] != item) list[kept++] = list[i];
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What one wall did to a body.
enum class Contact : std::uint8_t { None, LetThrough, Pushed };

// Moves the circle at `p` out of one wall. The box itself is read only when
// the circle overlaps its corners.
Contact pushOut(const BoxCollider& box, Vec3 lo, Vec3 hi, Rigidbody& body, Vec3& p) {
  if (p.y > hi.y || p.y + 1.0F < lo.y) return Contact::None;  // passes over or under it
  const float cx = std::clamp(p.x, lo.x, hi.x);
  const float cz = std::clamp(p.z, lo.z, hi.z);
  const float dx = p.x - cx;
  const float dz = p.z - cz;
  const float d2 = dx * dx + dz * dz;
  if (d2 >= body.radius * body.radius) return Contact::None;
  if (!box.blocksBodies) return Contact::LetThrough;
  if (d2 > 1e-12F) {
    // Push the circle out along the line from the nearest point on the box.
    const float d = std::sqrt(d2);
    p.x = cx + dx / d * body.radius;
    p.z = cz + dz / d * body.radius;
    const Vec3 n{dx / d, 0, dz / d};
    const float into = dot(body.velocity, n);
    if (into < 0) body.velocity -= n * into;
  } else {
    // The centre is inside the box: leave by the nearest face.
    const float left = p.x - lo.x + body.radius;
    const float right = hi.x - p.x + body.radius;
    const float back = p.z - lo.z + body.radius;
    const float front = hi.z - p.z + body.radius;
    const float m = std::min({left, right, back, front});
    if (m == left) {
      p.x = lo.x - body.radius;
    } else if (m == right) {
      p.x = hi.x + body.radius;
    } else if (m == back) {
      p.z = lo.z - body.radius;
    } else {
      p.z = hi.z + body.radius;
    }
  }
  return Contact::Pushed;
}

template <class T>
void reserveMore(std::vector<T>& list, std::size_t more) {
  list.reserve(list.size() + more);
}

bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void PhysicsWorld::reserveFor(const GameObject& tree, std::size_t copies) {
  struct Count {
    std::size_t bodies = 0, spheres = 0, boxes = 0, markers = 0;
    void run(const GameObject& o) {
      if (o.getComponent<Rigidbody>() != nullptr) ++bodies;
      spheres += o.getComponents<SphereCollider>().size();
      boxes += o.getComponents<BoxCollider>().size();
      for (std::size_t i = 0; i < o.childCount(); ++i) run(o.child(i));
    }
  } count;
  count.run(tree);
  // Markers are entries too: the tree's entries less its colliders.
  const std::size_t entries = BroadPhase::entriesIn(tree);
  count.markers = entries - std::min(entries, count.spheres + count.boxes);
  reserveMore(bodies_, count.bodies * copies);
  stepping_.reserve(bodies_.capacity());
  reserveMore(spheres_, count.spheres * copies);
  reserveMore(boxes_, count.boxes * copies);
  reserveMore(markers_, count.markers * copies);
  broad_.reserve(entries * copies, count.markers * copies);
  broad_.roomInCells(count.spheres * copies, count.boxes * copies, count.markers * copies);
  // The walls near one body: a few dozen in the densest arena.
  scratch_.reserve(std::max<std::size_t>(scratch_.capacity(), 64));
}

void PhysicsWorld::step(float dt) {
  broad_.recheckShapes();
  // Bodies enabled during the step join at the next one.
  stepping_.assign(bodies_.begin(), bodies_.end());  // kept storage: no allocation
  for (Rigidbody* body : stepping_) {
    Transform& t = body->transform();
    if (body->pendingRotation_) {
      t.setRotation(*body->pendingRotation_);
      body->pendingRotation_.reset();
    }
    if (body->isKinematic) continue;
    Vec3 p = t.position() + body->velocity * dt;
    if (p.y < 0) p.y = 0;  // the arena floor
    if (body->gameObject().parent() == nullptr && !broad_.carriesBoxes(body->gameObject())) {
      // A top-level body holds the position it is given to the bit, and
      // moving it moves no wall: the walls may push it before it is placed.
      broad_.refreshBoxes();
      pushOutOfWalls(*body, p);
      t.setPosition(p);
      continue;
    }
    t.setPosition(p);
    resolveWalls(*body);
  }
}

void PhysicsWorld::resolveWalls(Rigidbody& body) const {
  broad_.refreshBoxes();
  Transform& t = body.transform();
  Vec3 p = t.position();
  pushOutOfWalls(body, p);
  t.setPosition(p);
}

void PhysicsWorld::pushOutOfWalls(Rigidbody& body, Vec3& p) const {
  const SpatialGrid& grid = broad_.boxes();
  if (boxes_.empty() || !(body.radius >= 0 && body.radius <= kWidestBody) || !finite(p) || !SpatialGrid::reaches(p) ||
      grid.unbinnable() != 0) {
    body.nearWalls_.clear = false;
    resolveWallsInTurn(body, p, 0);
    return;
  }
  Rigidbody::NearWalls& near = body.nearWalls_;
  // Every wall's answer is a function of the circle, the wall's corners and
  // its flag alone: where they all are as when the walls last left the body
  // alone, they leave it alone again (a body at rest, stepped every step).
  if (near.clear && sameBits(p, near.clearAt) && sameBits(body.radius, near.clearRadius) &&
      near.clearWalls == broad_.wallsChanged() && near.version == grid.version()) {
    bool still = true;
    for (std::uint8_t i = 0; i < near.passable; ++i) {
      still = still && !static_cast<const BoxCollider&>(*broad_.entry(near.passableIds[i]).component).blocksBodies;
    }
    if (still) return;
  }
  near.clear = false;
  // The walls near the circle, in the order they were enabled: the others
  // are out of its reach while it stays within kSlide of where it started.
  const Vec3 start = p;
  const float reach = body.radius + kSlide;
  const FloorRect square{p.x - reach, p.z - reach, p.x + reach, p.z + reach};
  const SpatialGrid::Cells cells = grid.cellsOf(square);
  if (near.version != grid.version() || near.cells != cells) {
    scratch_.clear();
    grid.overlapping(square, [&](std::uint32_t id) { scratch_.emplace_back(broad_.entry(id).stamp, id); });
    // Stamps are unique, so sorting the pairs orders by stamp alone.
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
    near.ids.clear();
    for (const auto& [stamp, id] : scratch_) near.ids.push_back(id);
    near.cells = cells;
    near.version = grid.version();
  }
  bool pushed = false;
  std::size_t passable = 0;
  for (const std::uint32_t id : near.ids) {
    const auto [lo, hi] = broad_.corners(id);
    const BroadPhase::Entry& e = broad_.entry(id);
    const Contact contact = pushOut(static_cast<const BoxCollider&>(*e.component), lo, hi, body, p);
    if (contact == Contact::LetThrough) {
      if (passable < near.passableIds.size()) near.passableIds[passable] = id;
      ++passable;
    }
    pushed = pushed || contact == Contact::Pushed;
    if (!(std::fabs(p.x - start.x) <= kSlide && std::fabs(p.z - start.z) <= kSlide)) {
      // Pushed farther: every later wall in turn.
      const std::uint64_t stamp = e.stamp;
      const auto next = std::upper_bound(
          boxes_.begin(), boxes_.end(), stamp,
          [this](std::uint64_t s, BoxCollider* b) { return s < broad_.entry(b->entry_).stamp; });
      resolveWallsInTurn(body, p, static_cast<std::size_t>(next - boxes_.begin()));
      return;
    }
  }
  if (pushed || passable > near.passableIds.size()) return;
  near.clear = true;
  near.passable = static_cast<std::uint8_t>(passable);
  near.clearAt = p;
  near.clearRadius = body.radius;
  near.clearWalls = broad_.wallsChanged();
}

void PhysicsWorld::resolveWallsEvery(Rigidbody& body) const {
  Transform& t = body.transform();
  Vec3 p = t.position();
  resolveWallsInTurn(body, p, 0);
  t.setPosition(p);
}

void PhysicsWorld::resolveWallsInTurn(Rigidbody& body, Vec3& p, std::size_t from) const {
  for (std::size_t i = from; i < boxes_.size(); ++i) {
    const BoxCollider& box = *boxes_[i];
    pushOut(box, box.worldMin(), box.worldMax(), body, p);
  }
}

std::uint32_t PhysicsWorld::addMarker(Component& marker, const std::type_info& kind) {
  const std::uint32_t id = broad_.add(marker, BroadPhase::Kind::Marker, &kind);
  markers_.push_back(id);
  return id;
}

void PhysicsWorld::setMarkerGroup(std::uint32_t id, std::optional<int> group) {
  broad_.setMarkerGroup(id, group ? *group : SpatialGrid::kNoGroup);
}

void PhysicsWorld::removeMarker(std::uint32_t id) {
  markers_.erase(std::find(markers_.begin(), markers_.end(), id));
  broad_.remove(id);
}

Component* PhysicsWorld::nearestMarker(Vec3 at, float range, const std::type_info& kind,
                                       FunctionRef<bool(Component&)> accept) const {
  broad_.refresh();
  if (!finite(at) || !SpatialGrid::reaches(at)) return nearestMarkerInTurn(at, range, kind, accept);
  Component* best = nullptr;
  float bestDistance = range;
  std::uint64_t bestStamp = 0;
  broad_.markers().around(
      at,
      [&](std::uint32_t spot) {
        const BroadPhase::Spot& s = broad_.spot(spot);
        if (s.kind != &kind && *s.kind != kind) return;
        const float d = (s.point - at).length();
        if (!(d < bestDistance || (best != nullptr && d == bestDistance && broad_.entry(s.entry).stamp < bestStamp))) {
          return;
        }
        if (!accept(*s.component)) return;
        best = s.component;
        bestDistance = d;
        bestStamp = broad_.entry(s.entry).stamp;
      },
      [&] { return bestDistance; });
  return best;
}

Component* PhysicsWorld::nearestMarkerInTurn(Vec3 at, float range, const std::type_info& kind,
                                             FunctionRef<bool(Component&)> accept) const {
  Component* best = nullptr;
  float bestDistance = range;
  for (const std::uint32_t id : markers_) {
    const BroadPhase::Spot& s = broad_.spotOf(id);
    if (s.kind != &kind && *s.kind != kind) continue;
    const float d = (s.point - at).length();
    if (d < bestDistance && accept(*s.component)) {
      best = s.component;
      bestDistance = d;
    }
  }
  return best;
}

Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::onEnable() { engine().physics().bodies_.push_back(this); }
void Rigidbody::onDisable() { unlist(engine().physics().bodies_, this); }

void Collider::onEnable() {
  PhysicsWorld& world = engine().physics();
  if (shape_ == Shape::Box) {
    world.boxes_.push_back(static_cast<BoxCollider*>(this));
    entry_ = world.broad_.add(*this, BroadPhase::Kind::Box);
  } else {
    world.spheres_.push_back(static_cast<SphereCollider*>(this));
    entry_ = world.broad_.add(*this, BroadPhase::Kind::Sphere);
  }
}

void Collider::reshaped() {
  if (entry_ != BroadPhase::kNone) engine().physics().broad_.reshaped(entry_);
}

void Collider::onDisable() {
  PhysicsWorld& world = engine().physics();
  if (shape_ == Shape::Box) {
    unlist(world.boxes_, static_cast<BoxCollider*>(this));
  } else {
    unlist(world.spheres_, static_cast<SphereCollider*>(this));
  }
  if (entry_ != BroadPhase::kNone) world.broad_.remove(std::exchange(entry_, BroadPhase::kNone));
}

Vec3 BoxCollider::worldMin() const {
  const Vec3 s = Vec3::scaled(size_, transform().lossyScale()) * 0.5F;
  return transform().position() + center_ - s;
}

Vec3 BoxCollider::worldMax() const {
  const Vec3 s = Vec3::scaled(size_, transform().lossyScale()) * 0.5F;
  return transform().position() + center_ + s;
}

Vec3 SphereCollider::worldCenter() const { return transform().position() + transform().rotation().rotate(center_); }

}  // namespace arena
