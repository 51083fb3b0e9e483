// The profile's start-up: load an existing profile or seed a new one.

#include <algorithm>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/known_keys.h"
#include "profile/play_fab_login.h"

namespace arena {

void PlayFabLogin::onStart() {
  Engine& e = engine();
  prefs::Store& store = e.prefs();

  // 1. The name text; a first scene without one simply shows no name.
  if (GameObject* text = e.find("Username")) {
    UsuarioTexto = text->getComponent<Text>();
    if (UsuarioTexto) UsuarioTexto->setText(std::string(kDefaultDisplayName));
  }
  // 2, 3. Survive scene loads; a later copy (from reloading the first scene)
  // goes at the end of this frame. Steps 4 to 9 still run on it, and only
  // seed keys that are absent, so the store stays as the first one left it.
  e.keepAcrossLoads(gameObject());
  if (!playerInstance.exists()) {
    playerInstance = this;
  } else {
    e.destroy(gameObject());
  }
  // 4. Equipped weapons, rifle first.
  for (const Category c : {Category::Rifle, Category::Knife, Category::Pistol}) {
    const std::string_view key = info(c).equippedKey;
    if (store.hasKey(key)) {
      equipped(c) = decimal(store.getInt(key));
    } else {
      store.setInt(key, 0);
      equipped(c) = decimal(0);
    }
  }
  // 5. Equipped cosmetics.
  for (const Category c : {Category::Skin, Category::Hair, Category::Beard, Category::Helmet, Category::Accessory}) {
    const std::string_view key = info(c).equippedKey;
    if (!store.hasKey(key)) store.setString(key, info(c).defaultEquipped);
    equipped(c) = store.getString(key);
  }
  // 6. Coins. A balance the game never stores (below 0, or not a number) is
  // damage: it counts as 0, so no room, not even the free one, stays locked.
  store.setInt(keys::kCoins, keys::clampToRange(keys::kCoins, store.getInt(keys::kCoins)));
  coinString = decimal(store.getInt(keys::kCoins));

  if (store.hasKey(info(Category::Skin).ownershipKey)) {
    // 7. An existing profile.
    for (const Category c : {Category::Skin, Category::Hair, Category::Beard, Category::Helmet, Category::Accessory}) {
      loadOwnership(c);
    }
    username = store.getString(keys::kUsername);
    for (const Category c : {Category::Pistol, Category::Rifle, Category::Knife}) loadOwnership(c);
    XP = store.getInt(keys::kXp);
  } else {
    // 8. A new profile; its name stays empty until the player confirms one.
    for (const CategoryInfo& c : kCategories) {
      store.setString(c.ownershipKey, c.defaultOwnership);
      loadOwnership(c.category);
    }
    store.setInt(keys::kXp, 0);
    store.setInt(keys::kLevel, 1);
    XP = store.getInt(keys::kXp);
  }
  // 9. Level. A damaged store below level 1 would make every kill reward
  // divide by zero, so it counts as level 1; one so high that its XP target
  // overflows counts as the highest level whose target still fits.
  Level = keys::clampToRange(keys::kLevel, store.getInt(keys::kLevel));
  XPNextLevel = xpToLeave(Level);
  // Experience no play leaves is damage too: below 0, or a whole level's
  // worth past this level's threshold (a kill raises the level once at most
  // and is worth less than a level), which would keep the results bar
  // counting up level after level. Like the level, it is stored at the next save.
  const std::int64_t most = 2 * static_cast<std::int64_t>(XPNextLevel) - 1;
  XP = static_cast<std::int32_t>(std::min<std::int64_t>(keys::clampToRange(keys::kXp, XP), most));
}

}  // namespace arena
