#pragma once
// The eight item categories in their fixed order (the order in which the
// profile loads and writes them), with everything that differs between them.

#include <array>
#include <cstdint>
#include <string_view>

namespace arena {

enum class Category : std::uint8_t { Skin, Hair, Beard, Helmet, Accessory, Pistol, Rifle, Knife };

inline constexpr std::size_t kCategoryCount = 8;

struct CategoryInfo {
  Category category;
  std::string_view name;
  bool cosmetic;
  std::string_view ownershipKey;       // "SKINSDATA"
  std::string_view defaultOwnership;   // its length is the item count
  std::string_view equippedKey;        // "SKIN" (code) or "PISTOLATIVA" (index)
  std::string_view defaultEquipped;    // "A01", or "0" for weapons
  std::string_view carouselKey;        // "ID0" or "W0": start key of the shop carousel
  std::size_t count() const { return defaultOwnership.size(); }
};

inline constexpr std::array<CategoryInfo, kCategoryCount> kCategories{{
    {Category::Skin, "skin", true, "SKINSDATA", "110000000000000", "SKIN", "A01", "ID0"},
    {Category::Hair, "hair", true, "HAIRDATA", "11000000000000", "HAIR", "E01", "ID1"},
    {Category::Beard, "beard", true, "BEARDDATA", "110000000000", "BEARD", "C00", "ID2"},
    {Category::Helmet, "helmet", true, "HELMETDATA", "110000000000000000000000000000000", "HELMET", "B00", "ID3"},
    {Category::Accessory, "accessory", true, "ACESSDATA", "110", "ACESS", "D00", "ID4"},
    {Category::Pistol, "pistol", false, "PISTOLDATA", "100000000000", "PISTOLATIVA", "0", "W0"},
    {Category::Rifle, "rifle", false, "RIFLEDATA", "100000000000000000000000000000000", "RIFLEATIVA", "0", "W1"},
    {Category::Knife, "knife", false, "KNIFEDATA", "10000", "KNIFEATIVA", "0", "W2"},
}};

// Each row stands at its category's index.
static_assert([] {
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    if (static_cast<std::size_t>(kCategories[i].category) != i) return false;
  }
  return true;
}());

constexpr const CategoryInfo& info(Category c) { return kCategories[static_cast<std::size_t>(c)]; }

}  // namespace arena
