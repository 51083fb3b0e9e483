#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace arena {
namespace {

template <class T>
void unlist(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool isUnder(const GameObject* object, const GameObject* root) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o == root) return true;
  }
  return false;
}

}  // namespace

void PhysicsWorld::step(float dt) {
  // Bodies enabled during the step join at the next one.
  const std::vector<Rigidbody*> bodies = bodies_;
  for (Rigidbody* body : bodies) {
    Transform& t = body->transform();
    if (body->pendingRotation_) {
      t.setRotation(*body->pendingRotation_);
      body->pendingRotation_.reset();
    }
    if (body->isKinematic) continue;
    Vec3 p = t.position() + body->velocity * dt;
    if (p.y < 0) p.y = 0;  // the arena floor
    t.setPosition(p);
    resolveWalls(*body);
  }
}

void PhysicsWorld::resolveWalls(Rigidbody& body) const {
  Transform& t = body.transform();
  Vec3 p = t.position();
  for (const BoxCollider* box : boxes_) {
    if (!box->blocksBodies) continue;
    const Vec3 lo = box->worldMin();
    const Vec3 hi = box->worldMax();
    if (p.y > hi.y || p.y + 1.0F < lo.y) continue;  // passes over or under it
    const float cx = std::clamp(p.x, lo.x, hi.x);
    const float cz = std::clamp(p.z, lo.z, hi.z);
    const float dx = p.x - cx;
    const float dz = p.z - cz;
    const float d2 = dx * dx + dz * dz;
    if (d2 >= body.radius * body.radius) continue;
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
  }
  t.setPosition(p);
}

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            const GameObject* ignore) const {
  const Vec3 dir = direction.normalized();
  if (dir == Vec3{}) return std::nullopt;
  std::optional<RayHit> best;
  auto consider = [&](Collider* c, float distance) {
    if (distance < 0 || distance > maxDistance) return;
    if (best && distance >= best->distance) return;
    best = RayHit{c, origin + dir * distance, distance};
  };
  for (SphereCollider* s : spheres_) {
    if (ignore != nullptr && isUnder(&s->gameObject(), ignore)) continue;
    const Vec3 oc = origin - s->worldCenter();
    const float b = dot(oc, dir);
    const float c = dot(oc, oc) - s->radius * s->radius;
    const float disc = b * b - c;
    if (disc < 0) continue;
    const float root = std::sqrt(disc);
    consider(s, -b - root >= 0 ? -b - root : -b + root);
  }
  for (BoxCollider* box : boxes_) {
    if (ignore != nullptr && isUnder(&box->gameObject(), ignore)) continue;
    // Slab test.
    const Vec3 lo = box->worldMin();
    const Vec3 hi = box->worldMax();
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
    if (!miss) consider(box, tMin);
  }
  return best;
}

Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::onEnable() { engine().physics().bodies_.push_back(this); }
void Rigidbody::onDisable() { unlist(engine().physics().bodies_, this); }

void Collider::onEnable() {
  PhysicsWorld& world = engine().physics();
  if (auto* box = dynamic_cast<BoxCollider*>(this)) world.boxes_.push_back(box);
  if (auto* sphere = dynamic_cast<SphereCollider*>(this)) world.spheres_.push_back(sphere);
}

void Collider::onDisable() {
  PhysicsWorld& world = engine().physics();
  if (auto* box = dynamic_cast<BoxCollider*>(this)) unlist(world.boxes_, box);
  if (auto* sphere = dynamic_cast<SphereCollider*>(this)) unlist(world.spheres_, sphere);
}

Vec3 BoxCollider::worldMin() const {
  const Vec3 s = Vec3::scaled(size, transform().lossyScale()) * 0.5F;
  return transform().position() + center - s;
}

Vec3 BoxCollider::worldMax() const {
  const Vec3 s = Vec3::scaled(size, transform().lossyScale()) * 0.5F;
  return transform().position() + center + s;
}

Vec3 SphereCollider::worldCenter() const { return transform().position() + transform().rotation().rotate(center); }

}  // namespace arena
