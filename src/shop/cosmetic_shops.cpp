/*
 * Lets one helmet's equip refresh its whole group; Controle has to be linked before Use runs.
 */
#include "shop/cosmetic_shops.h"

#include "shop/controle_shop.h"

namespace arena {

void ShopSkin_B::afterUse() { Controle->Uso(); }

}  // namespace arena
