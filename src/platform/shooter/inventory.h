#pragma once
// The weapons a character carries: one description per slot, each naming the
// object shown in the right hand while the slot is held and the one shown on
// the body (the holster) while it is not.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;
class Weapon;

struct WeaponDescription {
  std::string name;
  Ref<GameObject> rightHandItem;
  Ref<GameObject> rightHandHolsterItem;
  Ref<GameObject> shield;  // optional
};

class Inventory : public Component {
 public:
  RecycledVector<WeaponDescription> weapons;

  // Holds a slot: its hand item shows and its holster item hides; the slot
  // held before goes back to its holster. A slot beyond the list is a
  // scene-layout error.
  void equip(int slot);
  int heldSlot() const { return held_; }
  // Counts the slots taken in hand: a holder that keeps the weapon in hand
  // reads it afresh when this moved (the descriptions are set before start).
  std::uint32_t equips() const { return equips_; }
  // The weapon in hand, or null when nothing is held or it has no stats.
  Weapon* currentWeapon() const;

 protected:
  // The start-up pass over the descriptions runs when the inventory is created.
  void onCreate() override;
  // Runs after the layer's own start-up step for description `index`.
  virtual void onDescriptionStarted(std::size_t index) { (void)index; }

 private:
  void startDescription(WeaponDescription& d);
  int held_ = -1;
  std::uint32_t equips_ = 0;
  // The weapon last found in hand, asked for by its holder every frame.
  mutable Ref<Weapon> inHand_;
};

}  // namespace arena
