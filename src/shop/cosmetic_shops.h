#pragma once
// The cosmetic shop entries, one class per category (letters as in the
// item codes: A skin, B helmet, C beard, D accessory, E hair).

#include "platform/core/ref.h"
#include "shop/cosmetic_entry_kinds.h"

namespace arena {

class ControleShop;

class ShopSkin_A : public CosmeticShopEntry {
 public:
  ShopSkin_A() : CosmeticShopEntry(cosmetic_entry::kSkin) {}
};

// Helmets have no per-frame work: their group controller sets the markers
// of every helmet entry it lists, at its activation and after each equip.
class ShopSkin_B : public CosmeticShopEntry {
 public:
  ShopSkin_B() : CosmeticShopEntry(cosmetic_entry::kHelmet) {}
  Ref<ControleShop> Controle;  // set by the controller that lists this entry

 protected:
  void afterUse() override;
};

class ShopSkin_C : public CosmeticShopEntry {
 public:
  ShopSkin_C() : CosmeticShopEntry(cosmetic_entry::kBeard) {}
};

class ShopSkin_D : public CosmeticShopEntry {
 public:
  ShopSkin_D() : CosmeticShopEntry(cosmetic_entry::kAccessory) {}
};

class ShopSkin_E : public CosmeticShopEntry {
 public:
  ShopSkin_E() : CosmeticShopEntry(cosmetic_entry::kHair) {}
};

}  // namespace arena
