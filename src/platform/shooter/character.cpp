#include "platform/shooter/character.h"

#include <algorithm>
#include <typeindex>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace arena {

const std::vector<Component*>& Character::all(Engine& engine) { return engine.roster(typeid(Character)); }

void Character::onEnable() { engine().roster(typeid(Character)).push_back(this); }

void Character::onDisable() {
  auto& list = engine().roster(typeid(Character));
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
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
