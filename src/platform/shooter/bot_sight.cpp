/*
 * Turns physics raycasts into answers about fire and view. Fire runs from lineTo through alongRay
 * to classify, which a caller holding its own hit can enter directly, and weighs bodies as well as
 * boxes. View, sees over boxBetween, casts against boxes alone.
 */
#include "platform/shooter/bot_sight.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/character.h"

namespace arena {

bool enemies(const Character& a, const Character& b) {
  const Actor* x = a.actor();
  const Actor* y = b.actor();
  return x == nullptr || y == nullptr || x->side() != y->side();
}

LineOfFire classify(const std::optional<RayHit>& hit, const Character& self, const Character* target,
                    float coverBefore) {
  if (!hit) return LineOfFire::Clear;
  if (target != nullptr) {
    // The collider may sit on a child object, so the walk climbs the parents to find the target's.
    for (const GameObject* o = &hit->collider->gameObject(); o != nullptr; o = o->parent()) {
      if (o == &target->gameObject()) return LineOfFire::Clear;
    }
  }
  if (dynamic_cast<const SphereCollider*>(hit->collider) != nullptr) {
    const Character* owner = hit->collider->gameObject().getComponentInParent<Character>();
    // A sphere with no character above it counts as Clear, as does the shooter's own.
    return owner != nullptr && owner != &self && !enemies(self, *owner) ? LineOfFire::Ally : LineOfFire::Clear;
  }
  return hit->distance < coverBefore ? LineOfFire::Cover : LineOfFire::Clear;
}

LineOfFire alongRay(Engine& engine, const Character& self, const Character* target, Vec3 origin, Vec3 direction,
                    float maxDistance, float coverBefore) {
  return classify(engine.physics().raycast(origin, direction, maxDistance, &self.gameObject()), self, target,
                  coverBefore);
}

// With `to` 10 m away the ray reaches 10.5 m: a box hit at 9.8 m is Cover, one at 10.2 m Clear.
LineOfFire lineTo(Engine& engine, const Character& self, const Character& target, Vec3 from, Vec3 to) {
  const float distance = (to - from).length();
  // Past the point by a body's depth, so the body it is on is reached.
  return alongRay(engine, self, &target, from, to - from, distance + 0.5F, distance);
}

bool boxBetween(Engine& engine, Vec3 from, Vec3 to) {
  return engine.physics().raycastBoxes(from, to - from, (to - from).length()).has_value();
}

bool sees(Engine& engine, Vec3 eye, const Character& other) {
  const Vec3 feet = other.transform().position();
  // A crate that hides the chest but not the head costs a second cast and still gives true.
  for (const float height : {kChestHeight, kHeadHeight}) {
    if (!boxBetween(engine, eye, feet + Vec3{0, height, 0})) return true;
  }
  return false;
}

}  // namespace arena
