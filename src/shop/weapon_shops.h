#pragma once
// The weapon shop entries, one class per list, all one behaviour.

#include "shop/weapon_entry_kinds.h"

namespace arena {

class ShopPistols : public WeaponShopEntry {
 public:
  ShopPistols() : WeaponShopEntry(weapon_entry::kPistol) {}
};

class ShopRifles : public WeaponShopEntry {
 public:
  ShopRifles() : WeaponShopEntry(weapon_entry::kRifle) {}
};

class ShopKnifes : public WeaponShopEntry {
 public:
  ShopKnifes() : WeaponShopEntry(weapon_entry::kKnife) {}
};

}  // namespace arena
