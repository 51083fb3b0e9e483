#pragma once
// One weapon in a weapon shop list: shows buy or use by ownership, buys with
// coins from "COINS", equips, and marks the equipped weapon of its category.
// The three categories differ only in their WeaponEntryKind row.

#include <cstdint>
#include <string>
#include <string_view>

#include "profile/ownership.h"
#include "shop/shop_entry.h"

namespace arena {

struct WeaponEntryKind {
  OwnershipFlags PlayFabLogin::*flags;
  std::string_view activeIndexKey;            // "PISTOLATIVA"
  std::string PlayFabLogin::*activeIndexText;  // PistolAtiva
  std::string_view carouselKey;               // "W0"
  EquipSaves saves;
  MarkerRefresh marker;
  // Rifles leave their detail page for the page above once equipped.
  bool switchPanelsAfterUse;
};

class WeaponShopEntry : public ShopEntry {
 public:
  Ref<GameObject> PanelNomoney;
  std::int32_t AtualCoins = 0;

  void Use();
  void Buy();

 protected:
  explicit WeaponShopEntry(const WeaponEntryKind& kind) : kind_(kind) {}
  void onEnable() override;
  void onFrame() override;

 private:
  void refreshMarker();
  void switchPanels();

  const WeaponEntryKind& kind_;
};

}  // namespace arena
