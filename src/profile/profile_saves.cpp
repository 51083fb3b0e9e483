// Writing the profile back: the save family, the two write-back paths and
// the replay of a pending offline save.

#include <utility>

#include "platform/core/engine.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"

namespace arena {

void PlayFabLogin::save(Category c, bool online) {
  OwnershipFlags& owned = flags(c);
  owned.serialiseInto(ownershipString(c));
  // A category without flags has nothing to write back.
  if (owned.empty()) return;
  if (online) {
    SetUserdata(coinString);
  } else {
    SetUserdataNoNet();
  }
}

void PlayFabLogin::SetUserdata(const std::string& coins) {
  engine().log().write("SETADO");
  engine().log().write(coins);
  writeBack(true);
}

void PlayFabLogin::SetUserdataNoNet() { writeBack(false); }

std::array<std::string_view, PlayFabLogin::SaveKeys::kCount> PlayFabLogin::SaveKeys::names() {
  std::array<std::string_view, kCount> names{};
  names[kSaveNoNet] = keys::kSaveNoNet;
  for (std::size_t c = 0; c < kCategoryCount; ++c) {
    names[kOwnership + c] = kCategories[c].ownershipKey;
    names[kEquipped + c] = kCategories[c].equippedKey;
  }
  names[kXp] = keys::kXp;
  names[kLevel] = keys::kLevel;
  return names;
}

void PlayFabLogin::writeBack(bool online) {
  prefs::Store& store = engine().prefs();
  if (written_.whole && store.unchangedSince(saveKeys_, written_.edit)) {
    writeChanged(store, online);
  } else {
    writeEvery(store, online);
  }
  written_.edit = store.edits();
}

// False, keeping nothing, when the strings are longer than the offsets can
// say: every save then writes everything.
bool PlayFabLogin::rememberStrings() {
  std::size_t length = 0;
  for (std::size_t i = 0; i < Written::kStrings; ++i) length += savedString(i).size();
  if (length > UINT16_MAX) return false;
  written_.text.clear();
  for (std::size_t i = 0; i < Written::kStrings; ++i) {
    written_.starts[i] = static_cast<std::uint16_t>(written_.text.size());
    written_.text += savedString(i);
  }
  written_.starts[Written::kStrings] = static_cast<std::uint16_t>(written_.text.size());
  return true;
}

void PlayFabLogin::writeEvery(prefs::Store& store, bool online) {
  auto& k = saveKeys_;
  auto index = [](Category c) { return static_cast<std::size_t>(c); };
  store.setInt(k, SaveKeys::kSaveNoNet, online ? 0 : 1);
  // By index, in table order: the category table itself is not read at every kill.
  for (std::size_t c = 0; c < kCategoryCount; ++c) {
    store.setString(k, SaveKeys::kOwnership + c, ownershipString(static_cast<Category>(c)));
  }
  // Equipped items go in reverse table order: knife first, then skin last.
  for (const Category c : {Category::Knife, Category::Rifle, Category::Pistol}) {
    store.setInt(k, SaveKeys::kEquipped + index(c), parseDecimal(equipped(c)));
  }
  for (const Category c : {Category::Accessory, Category::Helmet, Category::Beard, Category::Hair, Category::Skin}) {
    store.setString(k, SaveKeys::kEquipped + index(c), equipped(c));
  }
  if (!online) {
    store.setInt(k, SaveKeys::kXp, XP);
    store.setInt(k, SaveKeys::kLevel, Level);
  }
  written_.whole = !online && rememberStrings();
  written_.saveNoNet = 1;
  written_.xp = XP;
  written_.level = Level;
}

// The store holds what the last save wrote: only what differs from that is
// written. The order of the writes does not show in the store.
void PlayFabLogin::writeChanged(prefs::Store& store, bool online) {
  auto& k = saveKeys_;
  const std::int32_t saveNoNet = online ? 0 : 1;
  if (saveNoNet != written_.saveNoNet) {
    store.setInt(k, SaveKeys::kSaveNoNet, saveNoNet);
    written_.saveNoNet = saveNoNet;
  }
  bool stringsChanged = false;
  for (std::size_t i = 0; i < Written::kStrings; ++i) {
    const std::string& field = savedString(i);
    if (written_.holds(i, field)) continue;
    stringsChanged = true;
    const std::size_t key = SaveKeys::kOwnership + i;  // the equipped keys follow the ownership keys
    const auto c = static_cast<Category>(i % kCategoryCount);
    if (i >= kCategoryCount && !info(c).cosmetic) {
      store.setInt(k, key, parseDecimal(field));
    } else {
      store.setString(k, key, field);
    }
  }
  if (!online) {
    if (XP != written_.xp) store.setInt(k, SaveKeys::kXp, XP);
    if (Level != written_.level) store.setInt(k, SaveKeys::kLevel, Level);
    written_.xp = XP;
    written_.level = Level;
  }
  if (stringsChanged && !rememberStrings()) written_.whole = false;
}

void PlayFabLogin::GetPlayerData() {
  prefs::Store& store = engine().prefs();
  if (store.getInt(keys::kSaveNoNet) != 1) return;
  XP = store.getInt(keys::kXp);
  Level = store.getInt(keys::kLevel);
  hairString = store.getString(info(Category::Hair).ownershipKey);
  skinString = store.getString(info(Category::Skin).ownershipKey);
  BeardString = store.getString(info(Category::Beard).ownershipKey);
  helmetString = store.getString(info(Category::Helmet).ownershipKey);
  AcessString = store.getString(info(Category::Accessory).ownershipKey);
  coinString = decimal(store.getInt(keys::kCoins));
  username = store.getString(keys::kUsername);
  PistolString = store.getString(info(Category::Pistol).ownershipKey);
  RifleString = store.getString(info(Category::Rifle).ownershipKey);
  KnifeString = store.getString(info(Category::Knife).ownershipKey);
  SetUserdata(coinString);
  for (const CategoryInfo& c : kCategories) flags(c.category).parse(ownershipString(c.category));
}

}  // namespace arena
