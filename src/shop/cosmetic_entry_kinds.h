/*
 * Holds one constant row per cosmetic category, from which the shared entry code takes what
 * differs: store keys, the profile text that mirrors the equipped code, the pair of saves and the
 * way markers are refreshed. Use follows the row from top to bottom, storing the code, copying it
 * to the profile, storing the carousel index and then saving. Entries keep a reference to their
 * row, so the rows have to outlive them, as these namespace-scope constants do.
 */
#pragma once
// What sets the five cosmetic shop lists apart.

#include "profile/item_category.h"
#include "profile/play_fab_login.h"
#include "shop/cosmetic_shop_entry.h"

namespace arena::cosmetic_entry {

// Fields are matched by position. The first and third are both string views, so swapping them
// would still compile but store the item code under the carousel's index key.
inline constexpr CosmeticEntryKind kSkin{info(Category::Skin).equippedKey, &PlayFabLogin::SkinAtivaString,
                                         info(Category::Skin).carouselKey,
                                         {&PlayFabLogin::SaveSkins, &PlayFabLogin::SaveSkinsNoNet},
                                         MarkerRefresh::EveryFrame};

// ByGroup skips the store read on each frame, so these entries depend on being listed in a
// ControleShop.
inline constexpr CosmeticEntryKind kHelmet{info(Category::Helmet).equippedKey, &PlayFabLogin::HelmetAtivaString,
                                           info(Category::Helmet).carouselKey,
                                           {&PlayFabLogin::SaveHelmet, &PlayFabLogin::SaveHelmetNoNet},
                                           MarkerRefresh::ByGroup};

inline constexpr CosmeticEntryKind kBeard{info(Category::Beard).equippedKey, &PlayFabLogin::BeardAtivaString,
                                          info(Category::Beard).carouselKey,
                                          {&PlayFabLogin::SaveBeard, &PlayFabLogin::SaveBeardNoNet},
                                          MarkerRefresh::EveryFrame};

inline constexpr CosmeticEntryKind kAccessory{info(Category::Accessory).equippedKey, &PlayFabLogin::AcessAtivaString,
                                              info(Category::Accessory).carouselKey,
                                              {&PlayFabLogin::SaveAcess, &PlayFabLogin::SaveAcessNoNet},
                                              MarkerRefresh::EveryFrame};

inline constexpr CosmeticEntryKind kHair{info(Category::Hair).equippedKey, &PlayFabLogin::HairAtivaString,
                                         info(Category::Hair).carouselKey,
                                         {&PlayFabLogin::SaveHair, &PlayFabLogin::SaveHairNoNet},
                                         MarkerRefresh::EveryFrame};

}  // namespace arena::cosmetic_entry
