#include "shop/cosmetic_shop_entry.h"

#include "platform/core/engine.h"
#include "profile/play_fab_login.h"

namespace arena {

void CosmeticShopEntry::onEnable() {
  fillTextsAndFindProfile();
  showOwned(true);
}

void CosmeticShopEntry::onFrame() {
  if (kind_.marker != MarkerRefresh::EveryFrame) {
    Component::onFrame();  // the group controller keeps these markers
    return;
  }
  markEquippedCode(engine().prefs().getString(kind_.codeKey));
}

void CosmeticShopEntry::Use() {
  prefs::Store& store = engine().prefs();
  store.setString(kind_.codeKey, itemCode());
  // The saves write the code from the profile's text, so it goes first.
  PC.require().*kind_.codeText = store.getString(kind_.codeKey);
  store.setInt(kind_.carouselKey, itemIndex());
  announceAndSave(kind_.saves);
  afterUse();
}

}  // namespace arena
