#pragma once
// Every key the game keeps in the preferences store, named once. A missing
// integer reads 0 and a missing string "", so no default is repeated here;
// what a new profile is seeded with lives in the item-category table.

#include <string_view>

namespace arena::keys {

inline constexpr std::string_view kCoins = "COINS";
inline constexpr std::string_view kXp = "XP";
inline constexpr std::string_view kLevel = "LEVEL";
inline constexpr std::string_view kUsername = "USERNAME";
inline constexpr std::string_view kSaveNoNet = "SAVENONET";
inline constexpr std::string_view kRoom = "ROOM";
inline constexpr std::string_view kAutand = "AUTAND";
inline constexpr std::string_view kSensitivity = "SENSIBILIDADE";
inline constexpr std::string_view kAimSensitivity = "MIRA";
inline constexpr std::string_view kGameCenterDay = "vivo_gamecenter_day";
inline constexpr std::string_view kRewardCounter = "gooditme";

}  // namespace arena::keys
