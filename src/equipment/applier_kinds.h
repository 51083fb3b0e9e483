#pragma once
// The appliers' own defaults; the profile seeds the same code keys with its
// defaults, and whichever runs first on an empty store decides.

#include "equipment/appearance_applier.h"
#include "profile/item_category.h"

namespace arena::applier {

inline constexpr ApplierKind kSkin{info(Category::Skin).equippedKey, "A00", info(Category::Skin).carouselKey, 0};
inline constexpr ApplierKind kHelmet{info(Category::Helmet).equippedKey, "B00", info(Category::Helmet).carouselKey, 0};
inline constexpr ApplierKind kBeard{info(Category::Beard).equippedKey, "C01", info(Category::Beard).carouselKey, 1};
inline constexpr ApplierKind kAccessory{info(Category::Accessory).equippedKey, "D00",
                                        info(Category::Accessory).carouselKey, 0};
inline constexpr ApplierKind kHair{info(Category::Hair).equippedKey, "E01", info(Category::Hair).carouselKey, 1};

}  // namespace arena::applier
