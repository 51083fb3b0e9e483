/*
 * Looks up which weapon of a category is equipped and shows a chosen child of a weapon set.
 */
#include "equipment/weapon_sets.h"

#include "platform/core/game_object.h"
#include "platform/prefs/store.h"
#include "profile/item_category.h"

namespace arena {

std::int32_t equippedWeaponIndex(const prefs::Store& store, Category weapon) {
  const std::string_view key = info(weapon).equippedKey;
  return store.hasKey(key) ? store.getInt(key) : 0;
}

void showOnlyWeapon(GameObject& set, std::int32_t index) {
  for (std::size_t i = 0; i < set.childCount(); ++i) {
    GameObject& weapon = set.child(i);
    // With three children, index 3 matches none of 0 to 2, so nothing shows.
    weapon.setActive(weapon.siblingIndex() == index);
  }
}

}  // namespace arena
