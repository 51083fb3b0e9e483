/*
 * Passes the stored code to each listed entry; activation also links the entries back, so that
 * equipping one can call Uso.
 */
#include "shop/controle_shop.h"

#include "platform/core/engine.h"
#include "shop/cosmetic_shops.h"  // the listed entries

namespace arena {

void ControleShop::onEnable() {
  for (const Ref<ShopSkin_B>& entry : Details) {
    entry->Controle = this;
    entry->markEquippedCode(engine().prefs().getString(SKIN_TYPE));
  }
}

void ControleShop::Uso() {
  for (const Ref<ShopSkin_B>& entry : Details) entry->markEquippedCode(engine().prefs().getString(SKIN_TYPE));
}

}  // namespace arena
