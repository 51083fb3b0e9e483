#include "scenes/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "equipment/applier_kinds.h"
#include "profile/item_category.h"
#include "profile/ownership.h"
#include "scenes/scene_names.h"

namespace arena {
namespace {

struct CosmeticCase {
  Category category;
  char letter;
  std::span<const catalogue::CosmeticItem> (*items)();
};

const CosmeticCase kCosmetics[] = {
    {Category::Skin, 'A', &catalogue::skins},        {Category::Hair, 'E', &catalogue::hairs},
    {Category::Beard, 'C', &catalogue::beards},      {Category::Helmet, 'B', &catalogue::helmets},
    {Category::Accessory, 'D', &catalogue::accessories},
};

struct WeaponCase {
  Category category;
  std::span<const catalogue::WeaponItem> (*items)();
};

const WeaponCase kWeapons[] = {
    {Category::Pistol, &catalogue::pistols},
    {Category::Rifle, &catalogue::rifles},
    {Category::Knife, &catalogue::knives},
};

std::string twoDigitCode(char letter, std::size_t index) {
  return std::string(1, letter) + (index < 10 ? "0" : "") + std::to_string(index);
}

TEST(Catalogue, CosmeticCodesAreTheLetterAndTheItemIndex) {
  for (const CosmeticCase& c : kCosmetics) {
    SCOPED_TRACE(std::string(info(c.category).name));
    const auto items = c.items();
    ASSERT_EQ(items.size(), info(c.category).count());
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The code is the item object's name and its position is the item index,
      // so code n must sit at position n.
      EXPECT_EQ(items[i].code, twoDigitCode(c.letter, i));
      EXPECT_FALSE(items[i].name.empty());
      EXPECT_TRUE(names.insert(items[i].name).second) << "repeated name " << items[i].name;
    }
  }
}

TEST(Catalogue, EveryDefaultCosmeticExists) {
  const auto has = [](std::span<const catalogue::CosmeticItem> items, std::string_view code) {
    return std::any_of(items.begin(), items.end(), [&](const catalogue::CosmeticItem& i) { return i.code == code; });
  };
  // The profile's defaults and the appliers' own (which differ for skin and beard).
  for (const CosmeticCase& c : kCosmetics) {
    EXPECT_TRUE(has(c.items(), info(c.category).defaultEquipped)) << info(c.category).defaultEquipped;
  }
  for (const ApplierKind* kind : {&applier::kSkin, &applier::kHelmet, &applier::kBeard, &applier::kAccessory,
                                  &applier::kHair}) {
    const auto it = std::find_if(std::begin(kCosmetics), std::end(kCosmetics), [&](const CosmeticCase& c) {
      return info(c.category).equippedKey == kind->codeKey;
    });
    ASSERT_NE(it, std::end(kCosmetics));
    EXPECT_TRUE(has(it->items(), kind->defaultCode)) << kind->defaultCode;
  }
}

TEST(Catalogue, WeaponListsAreSizedPricedAndArmed) {
  for (const WeaponCase& c : kWeapons) {
    SCOPED_TRACE(std::string(info(c.category).name));
    const auto items = c.items();
    ASSERT_EQ(items.size(), info(c.category).count());
    EXPECT_EQ(items[0].price, 0) << "the first weapon is owned from the start";
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const catalogue::WeaponItem& w = items[i];
      SCOPED_TRACE(std::string(w.name));
      EXPECT_TRUE(names.insert(w.name).second) << "repeated name";
      if (i > 0) {
        EXPECT_GT(w.price, items[i - 1].price) << "prices rise along the list";
      }
      EXPECT_GT(w.damage, 0);
      EXPECT_GT(w.fireInterval, 0);
      EXPECT_GE(w.spreadDegrees, 0);
      EXPECT_EQ(w.melee, c.category == Category::Knife);
      if (w.melee) {
        EXPECT_GT(w.range, 0);
        EXPECT_LE(w.range, 3) << "a knife only reaches arm's length";
      } else {
        EXPECT_GE(w.range, 20);
      }
    }
  }
}

TEST(Catalogue, RoomsStartFreeAndGrowHarderOverTwoMaps) {
  const auto rooms = catalogue::rooms();
  ASSERT_GE(rooms.size(), 4U);
  EXPECT_EQ(rooms[0].entryFee, 0);
  EXPECT_EQ(rooms[0].GoldWaste, 0);
  std::set<std::int32_t> maps;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const catalogue::Room& r = rooms[i];
    SCOPED_TRACE(std::string(r.RoomName));
    EXPECT_FALSE(r.RoomName.empty());
    EXPECT_GE(r.sceneIndex, scene_names::kFirstArena);
    maps.insert(r.sceneIndex);
    EXPECT_GT(r.GoldGain, 0);
    EXPECT_GT(r.XPRate, 0);
    EXPECT_GT(r.bots, 0);
    EXPECT_GE(r.botSkill, 0.0F);
    EXPECT_LE(r.botSkill, 1.0F);
    if (i == 0) continue;
    const catalogue::Room& easier = rooms[i - 1];
    EXPECT_GT(r.entryFee, easier.entryFee);
    EXPECT_GT(r.GoldGain, easier.GoldGain);
    EXPECT_GT(r.XPRate, easier.XPRate);
    EXPECT_GT(r.Dificult, easier.Dificult);
    // The bot count is free: the top room has fewer, sharper bots. How hard
    // a room plays is measured by the balance check.
    EXPECT_GT(r.botSkill, easier.botSkill);
    // Whether a room's kills pay its fee back is measured, not assumed: the
    // balance check (tests/balance) plays the rooms.
  }
  // No kill is worth a whole level (the most is at level 1): the profile's
  // start-up counts experience past two thresholds as damage on that ground.
  for (const catalogue::Room& r : rooms) EXPECT_LT(r.XPRate * 50, xpToLeave(1)) << r.RoomName;
  EXPECT_GE(maps.size(), 2U);
}

TEST(Catalogue, ANewPlayerAffordsAFirstWeaponWithinAFewFreeMatches) {
  // A new player's match in the free room is worth about twenty kills
  // (measured with the simulator, docs/BALANCE.md).
  constexpr std::int32_t kKillsPerMatch = 20;
  constexpr std::int32_t kMatches = 3;
  const std::int32_t earned = catalogue::rooms()[0].GoldGain * kKillsPerMatch * kMatches;
  std::int32_t cheapest = 0;
  for (const WeaponCase& c : kWeapons) {
    const std::int32_t price = c.items()[1].price;
    cheapest = cheapest == 0 ? price : std::min(cheapest, price);
  }
  EXPECT_GT(cheapest, 0);
  EXPECT_LE(cheapest, earned);
  // ...but the next room's fee is within reach of a single free match.
  EXPECT_LE(catalogue::rooms()[1].entryFee, catalogue::rooms()[0].GoldGain * kKillsPerMatch);
}

}  // namespace
}  // namespace arena
