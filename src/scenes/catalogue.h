#pragma once
// The game's content: every weapon, cosmetic and room, in shop-list order
// (an item's position here is its item index everywhere else).

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace arena::catalogue {

struct WeaponItem {
  std::string_view name;
  std::int32_t price;       // coins; the first of each list is owned from the start
  float damage;
  float fireInterval;       // seconds between shots
  float range;              // metres; a knife's reach
  float spreadDegrees;
  bool melee;
};

struct CosmeticItem {
  std::string_view code;    // the category letter and two digits: the item object's name
  std::string_view name;
  Color color;              // how a front end tints it on the character
};

struct Room {
  std::string_view RoomName;
  std::int32_t XPRate;
  std::int32_t GoldGain;
  std::int32_t Dificult;
  std::int32_t GoldWaste;   // fee for playing again from the results panel
  std::int32_t entryFee;    // charged by the lobby's play button
  std::int32_t sceneIndex;  // which arena map the room is played on
  std::int32_t bots;        // spawners in the room's group
  float botSkill;           // 0 clumsy .. 1 sharp
};

std::span<const WeaponItem> pistols();   // 12
std::span<const WeaponItem> rifles();    // 33
std::span<const WeaponItem> knives();    // 5
std::span<const CosmeticItem> skins();   // 15, codes A00..A14
std::span<const CosmeticItem> hairs();   // 14, E00..E13
std::span<const CosmeticItem> beards();  // 12, C00..C11
std::span<const CosmeticItem> helmets(); // 33, B00..B32
std::span<const CosmeticItem> accessories();  // 3, D00..D02
std::span<const Room> rooms();           // at least 4 over at least 2 maps; room 0 is free

}  // namespace arena::catalogue
