#pragma once
// One cosmetic in a cosmetic shop list. Every cosmetic is free to use, so
// the entry always offers its use panel; equipping stores the item code
// (the item object's name). The five categories differ only in their
// CosmeticEntryKind row.

#include <string>
#include <string_view>

#include "shop/shop_entry.h"

namespace arena {

struct CosmeticEntryKind {
  std::string_view codeKey;             // "SKIN"
  std::string PlayFabLogin::*codeText;  // SkinAtivaString
  std::string_view carouselKey;         // "ID0"
  EquipSaves saves;
  MarkerRefresh marker;                 // EveryFrame, or ByGroup for helmets
};

class CosmeticShopEntry : public ShopEntry {
 public:
  void Use();

  // The markers for the code a group controller read from the store.
  void markEquippedCode(std::string_view storedCode) { showEquipped(storedCode == itemCode()); }

 protected:
  explicit CosmeticShopEntry(const CosmeticEntryKind& kind) : kind_(kind) {}
  void onEnable() override;
  void onFrame() override;
  // The last step of Use, where a category adds its own.
  virtual void afterUse() {}

 private:
  const CosmeticEntryKind& kind_;
};

}  // namespace arena
