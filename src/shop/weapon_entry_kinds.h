/*
 * Three constant rows tie the shared weapon entry code to a category's profile members, preference
 * keys and saves. They hold member pointers, so the profile object is supplied at each use.
 */
#pragma once
// What sets the three weapon shop lists apart.

#include "profile/item_category.h"
#include "profile/play_fab_login.h"
#include "shop/weapon_shop_entry.h"

namespace arena::weapon_entry {

inline constexpr WeaponEntryKind kPistol{
    &PlayFabLogin::Pistols, info(Category::Pistol).equippedKey, &PlayFabLogin::PistolAtiva,
    info(Category::Pistol).carouselKey, {&PlayFabLogin::SavePistol, &PlayFabLogin::SavePistolNoNet},
    MarkerRefresh::EveryFrame, false};

// Only the last two fields differ in kind here: the marker is set on activation, and equipping
// leaves the page.
inline constexpr WeaponEntryKind kRifle{
    &PlayFabLogin::Rifles, info(Category::Rifle).equippedKey, &PlayFabLogin::RifleAtiva,
    info(Category::Rifle).carouselKey, {&PlayFabLogin::SaveRifle, &PlayFabLogin::SaveRifleNoNet},
    MarkerRefresh::OnActivation, true};

inline constexpr WeaponEntryKind kKnife{
    &PlayFabLogin::Knifes, info(Category::Knife).equippedKey, &PlayFabLogin::KnifeAtiva,
    info(Category::Knife).carouselKey, {&PlayFabLogin::SaveKnife, &PlayFabLogin::SaveKnifeNoNet},
    MarkerRefresh::EveryFrame, false};

}  // namespace arena::weapon_entry
