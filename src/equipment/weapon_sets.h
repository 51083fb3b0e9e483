#pragma once
// Weapon sets: objects whose direct children are the weapons of one
// category, one child per weapon in shop-list order, so that child n is
// weapon n (in-hand sets for the hand, holster sets for the body).

#include <cstdint>

#include "profile/item_category.h"

namespace arena {

class GameObject;
namespace prefs {
class Store;
}

// The equipped weapon of a category: its stored index, or 0 when none is
// stored. Nothing is written.
std::int32_t equippedWeaponIndex(const prefs::Store& store, Category weapon);

// Shows the child at `index` and hides every other one, each set explicitly.
// An index that matches no child hides them all.
void showOnlyWeapon(GameObject& set, std::int32_t index);

}  // namespace arena
