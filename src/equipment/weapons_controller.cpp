/*
 * Copies the equipped indices from the store into its fields, then shows the matching child of
 * each holster set.
 */
#include "equipment/weapons_controller.h"

#include "equipment/weapon_sets.h"
#include "platform/core/engine.h"
#include "profile/item_category.h"

namespace arena {

void WeaponsController::onEnable() {
  const prefs::Store& store = engine().prefs();
  PistolAtiva = equippedWeaponIndex(store, Category::Pistol);
  RifleAtiva = equippedWeaponIndex(store, Category::Rifle);
  KnifeAtiva = equippedWeaponIndex(store, Category::Knife);
  // All three sets must be assigned, even when nothing is equipped: index 0 then shows the first
  // weapon.
  showOnlyWeapon(PistolSide.require(), PistolAtiva);
  showOnlyWeapon(RifleSide.require(), RifleAtiva);
  showOnlyWeapon(KnifeSide.require(), KnifeAtiva);
}

}  // namespace arena
