/*
 * Runs a weapon's shop entry from activation through buying and equipping, with the category's row
 * in kind_ choosing the flags, keys and saves. Activation finds the profile and picks the panel by
 * ownership, and the equipped marker comes from comparing the stored active index with the item's
 * own. Buy marks the weapon owned and equips it through Use before taking the price.
 */
#include "shop/weapon_shop_entry.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"
#include "settings/nomoney_panel.h"

namespace arena {
namespace {

// A price set oddly in the scene must not wrap the balance around.
std::int32_t balanceAfter(std::int32_t coins, std::int32_t price) {
  // Widened before subtracting: 0 coins and a price of -2147483648 give 2147483648, one above the
  // 32-bit maximum, and the clamp brings it back to 2147483647.
  const std::int64_t left = static_cast<std::int64_t>(coins) - price;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void WeaponShopEntry::onEnable() {
  fillTextsAndFindProfile();
  showOwned((PC.require().*kind_.flags).at(itemIndex()));
  // EveryFrame entries refresh in onFrame instead. ByGroup entries do neither, so their marker
  // relies on a call to showEquipped from outside.
  if (kind_.marker == MarkerRefresh::OnActivation) refreshMarker();
}

void WeaponShopEntry::onFrame() {
  if (kind_.marker != MarkerRefresh::EveryFrame) {
    Component::onFrame();  // no per-frame work: leave the frame list
    return;
  }
  refreshMarker();
}

void WeaponShopEntry::refreshMarker() {
  showEquipped(engine().prefs().getInt(kind_.activeIndexKey) == itemIndex());
}

void WeaponShopEntry::Use() {
  prefs::Store& store = engine().prefs();
  const int index = itemIndex();
  store.setInt(kind_.activeIndexKey, index);
  // The saves write the active index from the profile's text, so it goes first.
  PC.require().*kind_.activeIndexText = decimal(store.getInt(kind_.activeIndexKey));
  store.setInt(kind_.carouselKey, index);
  announceAndSave(kind_.saves);
  if (kind_.switchPanelsAfterUse) switchPanels();
}

void WeaponShopEntry::switchPanels() {
  // Climbs from the notice to its page and then to the object above, whose first child is shown in
  // the page's place.
  GameObject* page = ChangeNotification->parent();
  GameObject* above = page != nullptr ? page->parent() : nullptr;
  if (above == nullptr) throw SceneLayoutError("no page above the change notice of \"" + gameObject().path() + "\"");
  above->child(0).setActive(true);
  page->setActive(false);
}

void WeaponShopEntry::Buy() {
  prefs::Store& store = engine().prefs();
  // A balance equal to the price is enough: 300 coins buy a 300-coin weapon and leave 0.
  if (store.getInt(keys::kCoins) < Valor) {
    PanelNomoney->setActive(true);
    PanelNomoney->requireComponent<NomoneyPanel>().Valor->setText(decimal(Valor));
    return;
  }
  panelConfirm->setActive(false);
  PlayFabLogin& profile = PC.require();
  OwnershipFlags& owned = profile.*kind_.flags;
  const int index = itemIndex();
  // A weapon already owned is equipped again, never paid for twice.
  const bool ownedBefore = owned.at(index);
  // ownedBefore has to be read before this write; read afterwards it would be true for a new
  // weapon too, and no coins would be taken.
  owned.set(index, true);
  showOwned(true);
  Use();
  if (!ownedBefore) {
    AtualCoins = balanceAfter(store.getInt(keys::kCoins), Valor);
    store.setInt(keys::kCoins, AtualCoins);
    profile.coinString = decimal(AtualCoins);
  }
  (profile.*kind_.saves.offline)();
}

}  // namespace arena
