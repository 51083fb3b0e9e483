#include "platform/shooter/inventory.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/shooter/weapon.h"

namespace arena {

void Inventory::onCreate() {
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    startDescription(weapons[i]);
    onDescriptionStarted(i);
  }
  ++equips_;  // the start-up may have pointed the held slot at another hand item
}

void Inventory::startDescription(WeaponDescription& d) {
  // Everything goes to its holster except the weapon held right now.
  const bool heldNow = held_ >= 0 && &weapons[static_cast<std::size_t>(held_)] == &d;
  if (heldNow) return;
  if (GameObject* hand = d.rightHandItem.get()) hand->setActive(false);
  if (GameObject* shield = d.shield.get()) shield->setActive(false);
  if (GameObject* holster = d.rightHandHolsterItem.get()) holster->setActive(true);
}

void Inventory::equip(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= weapons.size()) {
    throw SceneLayoutError("weapon slot " + std::to_string(slot) + " beyond the " + std::to_string(weapons.size()) +
                           " slots of \"" + gameObject().path() + "\"");
  }
  if (held_ >= 0 && held_ != slot) {
    WeaponDescription& old = weapons[static_cast<std::size_t>(held_)];
    if (GameObject* hand = old.rightHandItem.get()) hand->setActive(false);
    if (GameObject* holster = old.rightHandHolsterItem.get()) holster->setActive(true);
  }
  held_ = slot;
  ++equips_;
  WeaponDescription& d = weapons[static_cast<std::size_t>(slot)];
  if (GameObject* hand = d.rightHandItem.get()) hand->setActive(true);
  if (GameObject* holster = d.rightHandHolsterItem.get()) holster->setActive(false);
}

Weapon* Inventory::currentWeapon() const {
  if (held_ < 0) return nullptr;
  const WeaponDescription& d = weapons[static_cast<std::size_t>(held_)];
  GameObject* hand = d.rightHandItem.get();
  if (hand == nullptr) return nullptr;
  // Components stay on their object for its whole life, and new ones come
  // after it: the weapon found on this hand stays the one found there.
  if (Weapon* kept = inHand_.get(); kept != nullptr && &kept->gameObject() == hand) return kept;
  Weapon* found = hand->getComponent<Weapon>();
  inHand_ = found;
  return found;
}

}  // namespace arena
