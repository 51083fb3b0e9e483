#include "platform/shooter/character.h"

#include <algorithm>
#include <typeindex>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/actor.h"

namespace arena {

const std::vector<Component*>& Character::all(Engine& engine) { return engine.roster(typeid(Character)); }

Character* Character::nearest(Engine& engine, Vec3 at, float range,
                              const std::function<bool(const Character&)>& accept) {
  // Markers are added with the roster, so the first added is the first in all().
  return static_cast<Character*>(engine.physics().nearestMarker(at, range, typeid(Character), [&](Component& c) {
    const auto& other = static_cast<const Character&>(c);
    return other.alive && accept(other);
  }));
}

void Character::eachWithin(Engine& engine, Vec3 at, float range, const std::function<void(Character&)>& visit) {
  // A search that takes nobody keeps its bound at `range`, so it hands over
  // every marker within it.
  engine.physics().nearestMarker(at, range, typeid(Character), [&](Component& c) {
    auto& other = static_cast<Character&>(c);
    if (other.alive) visit(other);
    return false;
  });
}

void Character::onEnable() {
  engine().roster(typeid(Character)).push_back(this);
  marker_ = engine().physics().addMarker(*this, typeid(Character));
  actor_ = gameObject().getComponent<Actor>();
}

void Character::onDisable() {
  auto& list = engine().roster(typeid(Character));
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  engine().physics().removeMarker(marker_);
}

void Character::noteHitBy(Character& attacker) {
  lastAttacker_ = attacker;
  lastHitTime_ = engine().time().time();
}

void Character::die(const std::string& attacker) {
  if (!onDying(attacker)) return;
  handleDeath(attacker);
}

bool Character::onDying(const std::string& /*attacker*/) {
  if (!alive) return false;
  alive = false;
  return true;
}

void Character::handleDeath(const std::string& attacker) {
  // A dead body stops where it fell.
  if (auto* body = gameObject().getComponent<Rigidbody>()) body->velocity = {};
  const std::vector<DeathListener> listeners = deathListeners_;
  for (const DeathListener& listener : listeners) {
    engine().guarded(this, "death listener", [&] { listener(*this, attacker); });
  }
}

}  // namespace arena
