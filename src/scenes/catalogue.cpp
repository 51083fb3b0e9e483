#include "scenes/catalogue.h"

#include <array>

namespace arena::catalogue {
namespace {

constexpr Color rgb(float r, float g, float b) { return Color{r, g, b, 1}; }

// Guns fire hit-scan shots; a knife's range is its reach.
constexpr WeaponItem gun(std::string_view name, std::int32_t price, float damage, float interval, float range,
                         float spread) {
  return WeaponItem{name, price, damage, interval, range, spread, false};
}
constexpr WeaponItem blade(std::string_view name, std::int32_t price, float damage, float interval, float reach) {
  return WeaponItem{name, price, damage, interval, reach, 0, true};
}

// Health is 100, so the starter pistol needs five body hits; every step up
// the list buys a little more damage per second, range or accuracy.
constexpr std::array kPistols{
    gun("Pocket Wasp", 0, 20, 0.40F, 28, 3.0F),     gun("Brass Finch", 250, 22, 0.38F, 30, 2.8F),
    gun("Tallow Nine", 400, 24, 0.36F, 30, 2.6F),   gun("Marrowback", 600, 27, 0.38F, 32, 2.5F),
    gun("Cinder Kit", 850, 25, 0.30F, 30, 2.6F),    gun("Gullwing", 1100, 32, 0.45F, 36, 2.0F),
    gun("Quillpoint", 1400, 28, 0.28F, 32, 2.2F),   gun("Hexbolt", 1800, 38, 0.50F, 38, 1.8F),
    gun("Lanternjaw", 2300, 34, 0.32F, 34, 2.0F),   gun("Pike Nine", 2900, 30, 0.22F, 32, 2.4F),
    gun("Sable Duke", 3600, 45, 0.48F, 40, 1.5F),   gun("Corvid Royale", 4500, 40, 0.26F, 40, 1.4F),
};

// Three families share the list: quick carbines (short interval, wide
// spread), battle rifles (the middle) and marksman rifles (slow, long, tight).
constexpr std::array kRifles{
    gun("Field Carbine", 0, 16, 0.14F, 40, 3.5F),      gun("Rustline", 600, 17, 0.13F, 42, 3.4F),
    gun("Ember Rake", 800, 22, 0.20F, 46, 2.8F),       gun("Thornback", 1000, 55, 0.80F, 70, 0.8F),
    gun("Kestrel", 1300, 18, 0.12F, 42, 3.2F),         gun("Moorland", 1600, 24, 0.19F, 48, 2.6F),
    gun("Saltmarsh", 1900, 60, 0.78F, 74, 0.7F),       gun("Brackwater", 2300, 19, 0.11F, 44, 3.1F),
    gun("Grizzle", 2700, 26, 0.18F, 50, 2.5F),         gun("Tinderbox", 3100, 65, 0.75F, 76, 0.6F),
    gun("Ridgeback", 3600, 20, 0.11F, 44, 3.0F),       gun("Wolfsbane", 4100, 28, 0.18F, 52, 2.3F),
    gun("Slate Hawk", 4700, 70, 0.74F, 80, 0.6F),      gun("Cobalt Reed", 5300, 21, 0.10F, 46, 2.9F),
    gun("Hollow Oak", 6000, 30, 0.17F, 54, 2.2F),      gun("Gale Runner", 6700, 75, 0.72F, 82, 0.5F),
    gun("Marlin Coil", 7400, 22, 0.10F, 46, 2.8F),     gun("Driftwood", 8200, 32, 0.17F, 56, 2.1F),
    gun("Vesper", 9000, 80, 0.70F, 84, 0.5F),          gun("Nightjar", 9900, 23, 0.09F, 48, 2.7F),
    gun("Bramblethorn", 10800, 34, 0.16F, 58, 2.0F),   gun("Stormcrow", 11800, 85, 0.70F, 86, 0.4F),
    gun("Longshadow", 12800, 24, 0.09F, 48, 2.6F),     gun("Ironbark", 13900, 36, 0.16F, 60, 1.9F),
    gun("Sunderline", 15000, 90, 0.68F, 88, 0.4F),     gun("Halcyon", 16200, 25, 0.08F, 50, 2.5F),
    gun("Basalt Fang", 17500, 38, 0.15F, 62, 1.8F),    gun("Frostvane", 18900, 95, 0.66F, 90, 0.3F),
    gun("Cindermaw", 20400, 26, 0.08F, 50, 2.4F),      gun("Obsidian Lance", 22000, 40, 0.15F, 64, 1.7F),
    gun("Wyvern Pike", 23700, 100, 0.65F, 92, 0.3F),   gun("Tidebreaker", 25500, 28, 0.08F, 52, 2.2F),
    gun("Aurora Crown", 28000, 44, 0.14F, 66, 1.5F),
};

constexpr std::array kKnives{
    blade("Camp Blade", 0, 35, 0.50F, 1.6F),     blade("Bone Fang", 300, 40, 0.48F, 1.7F),
    blade("Gutter Hook", 900, 48, 0.50F, 1.8F),  blade("Riverglass", 2000, 52, 0.42F, 1.9F),
    blade("Emberfang", 4000, 60, 0.40F, 2.0F),
};

constexpr std::array kSkins{
    CosmeticItem{"A00", "Recruit Drab", rgb(0.45F, 0.47F, 0.38F)},
    CosmeticItem{"A01", "Desert Khaki", rgb(0.76F, 0.66F, 0.47F)},
    CosmeticItem{"A02", "Night Ops", rgb(0.12F, 0.13F, 0.16F)},
    CosmeticItem{"A03", "Glacier", rgb(0.82F, 0.90F, 0.95F)},
    CosmeticItem{"A04", "Forest Moss", rgb(0.24F, 0.38F, 0.20F)},
    CosmeticItem{"A05", "Brick Dust", rgb(0.62F, 0.30F, 0.22F)},
    CosmeticItem{"A06", "Harbour Blue", rgb(0.18F, 0.32F, 0.55F)},
    CosmeticItem{"A07", "Ash Grey", rgb(0.50F, 0.50F, 0.52F)},
    CosmeticItem{"A08", "Rust Belt", rgb(0.55F, 0.33F, 0.15F)},
    CosmeticItem{"A09", "Signal Orange", rgb(0.95F, 0.45F, 0.10F)},
    CosmeticItem{"A10", "Plum Riot", rgb(0.42F, 0.20F, 0.45F)},
    CosmeticItem{"A11", "Toxic Lime", rgb(0.62F, 0.85F, 0.18F)},
    CosmeticItem{"A12", "Coral Reef", rgb(0.95F, 0.50F, 0.45F)},
    CosmeticItem{"A13", "Gilded", rgb(0.85F, 0.70F, 0.25F)},
    CosmeticItem{"A14", "Phantom White", rgb(0.96F, 0.96F, 0.94F)},
};

constexpr std::array kHairs{
    CosmeticItem{"E00", "Shaved", rgb(0.20F, 0.16F, 0.12F)},
    CosmeticItem{"E01", "Short Crop", rgb(0.25F, 0.18F, 0.12F)},
    CosmeticItem{"E02", "Side Part", rgb(0.35F, 0.24F, 0.14F)},
    CosmeticItem{"E03", "Mohawk", rgb(0.80F, 0.15F, 0.15F)},
    CosmeticItem{"E04", "Ponytail", rgb(0.55F, 0.38F, 0.20F)},
    CosmeticItem{"E05", "Buzz Cut", rgb(0.15F, 0.12F, 0.10F)},
    CosmeticItem{"E06", "Curly Top", rgb(0.30F, 0.20F, 0.12F)},
    CosmeticItem{"E07", "Slick Back", rgb(0.08F, 0.08F, 0.08F)},
    CosmeticItem{"E08", "Frost Spikes", rgb(0.85F, 0.92F, 0.98F)},
    CosmeticItem{"E09", "Copper Braid", rgb(0.72F, 0.40F, 0.18F)},
    CosmeticItem{"E10", "Top Knot", rgb(0.18F, 0.14F, 0.10F)},
    CosmeticItem{"E11", "Wild Mane", rgb(0.60F, 0.45F, 0.25F)},
    CosmeticItem{"E12", "Neon Fade", rgb(0.20F, 0.85F, 0.80F)},
    CosmeticItem{"E13", "Silver Fox", rgb(0.75F, 0.75F, 0.78F)},
};

constexpr std::array kBeards{
    CosmeticItem{"C00", "Clean Shaven", rgb(0.80F, 0.65F, 0.55F)},
    CosmeticItem{"C01", "Stubble", rgb(0.30F, 0.22F, 0.16F)},
    CosmeticItem{"C02", "Goatee", rgb(0.28F, 0.20F, 0.14F)},
    CosmeticItem{"C03", "Full Beard", rgb(0.32F, 0.22F, 0.14F)},
    CosmeticItem{"C04", "Chin Strap", rgb(0.22F, 0.16F, 0.12F)},
    CosmeticItem{"C05", "Walrus", rgb(0.50F, 0.40F, 0.30F)},
    CosmeticItem{"C06", "Ginger Bush", rgb(0.75F, 0.38F, 0.15F)},
    CosmeticItem{"C07", "Braided", rgb(0.40F, 0.28F, 0.18F)},
    CosmeticItem{"C08", "Frosted", rgb(0.85F, 0.85F, 0.88F)},
    CosmeticItem{"C09", "Mutton Chops", rgb(0.35F, 0.25F, 0.15F)},
    CosmeticItem{"C10", "Soul Patch", rgb(0.18F, 0.14F, 0.10F)},
    CosmeticItem{"C11", "Lumberjack", rgb(0.45F, 0.25F, 0.12F)},
};

constexpr std::array kHelmets{
    CosmeticItem{"B00", "Bare Head", rgb(0.80F, 0.65F, 0.55F)},
    CosmeticItem{"B01", "Field Cap", rgb(0.40F, 0.42F, 0.30F)},
    CosmeticItem{"B02", "Knit Beanie", rgb(0.30F, 0.30F, 0.34F)},
    CosmeticItem{"B03", "Boonie Hat", rgb(0.55F, 0.50F, 0.35F)},
    CosmeticItem{"B04", "Steel Pot", rgb(0.38F, 0.40F, 0.36F)},
    CosmeticItem{"B05", "Bandana", rgb(0.70F, 0.12F, 0.12F)},
    CosmeticItem{"B06", "Ridge Helm", rgb(0.30F, 0.34F, 0.28F)},
    CosmeticItem{"B07", "Riot Visor", rgb(0.10F, 0.10F, 0.12F)},
    CosmeticItem{"B08", "Headset Cap", rgb(0.20F, 0.22F, 0.25F)},
    CosmeticItem{"B09", "Desert Wrap", rgb(0.78F, 0.70F, 0.52F)},
    CosmeticItem{"B10", "Snow Hood", rgb(0.92F, 0.94F, 0.96F)},
    CosmeticItem{"B11", "Pilot Helm", rgb(0.50F, 0.52F, 0.30F)},
    CosmeticItem{"B12", "Welder Mask", rgb(0.25F, 0.25F, 0.22F)},
    CosmeticItem{"B13", "Cowl", rgb(0.15F, 0.12F, 0.18F)},
    CosmeticItem{"B14", "Trucker Cap", rgb(0.20F, 0.40F, 0.70F)},
    CosmeticItem{"B15", "Hard Hat", rgb(0.95F, 0.80F, 0.10F)},
    CosmeticItem{"B16", "Crested Helm", rgb(0.70F, 0.55F, 0.20F)},
    CosmeticItem{"B17", "Gas Hood", rgb(0.28F, 0.30F, 0.26F)},
    CosmeticItem{"B18", "Night Goggles", rgb(0.12F, 0.20F, 0.12F)},
    CosmeticItem{"B19", "Racing Helm", rgb(0.90F, 0.20F, 0.15F)},
    CosmeticItem{"B20", "Beret", rgb(0.55F, 0.10F, 0.12F)},
    CosmeticItem{"B21", "Tri-Corner", rgb(0.18F, 0.15F, 0.12F)},
    CosmeticItem{"B22", "Fur Trapper", rgb(0.50F, 0.38F, 0.25F)},
    CosmeticItem{"B23", "Skull Mask", rgb(0.90F, 0.88F, 0.82F)},
    CosmeticItem{"B24", "Tactical Helm", rgb(0.35F, 0.33F, 0.25F)},
    CosmeticItem{"B25", "Diver Dome", rgb(0.70F, 0.55F, 0.30F)},
    CosmeticItem{"B26", "Samurai Kabuto", rgb(0.25F, 0.10F, 0.10F)},
    CosmeticItem{"B27", "Chrome Dome", rgb(0.80F, 0.82F, 0.86F)},
    CosmeticItem{"B28", "Horned Helm", rgb(0.45F, 0.35F, 0.25F)},
    CosmeticItem{"B29", "Neon Visor", rgb(0.15F, 0.90F, 0.85F)},
    CosmeticItem{"B30", "Golden Laurel", rgb(0.90F, 0.75F, 0.20F)},
    CosmeticItem{"B31", "Obsidian Crown", rgb(0.08F, 0.06F, 0.10F)},
    CosmeticItem{"B32", "Sunfire Halo", rgb(1.00F, 0.65F, 0.15F)},
};

constexpr std::array kAccessories{
    CosmeticItem{"D00", "Nothing", rgb(0, 0, 0)},
    CosmeticItem{"D01", "Aviator Goggles", rgb(0.35F, 0.30F, 0.20F)},
    CosmeticItem{"D02", "Combat Scarf", rgb(0.60F, 0.15F, 0.12F)},
};

// The first room is free and forgiving; each room after it asks a higher fee
// for more and sharper bots, and pays more per kill so the fee is worth it.
constexpr std::array kRooms{
    Room{"Training Yard", 2, 30, 1, 0, 0, 2, 3, 0.20F},
    Room{"Dockside Scramble", 3, 60, 2, 100, 100, 3, 4, 0.35F},
    Room{"Foundry Brawl", 5, 110, 3, 300, 300, 2, 5, 0.50F},
    Room{"Skyline Gauntlet", 8, 200, 4, 700, 700, 3, 6, 0.65F},
    Room{"Iron Crucible", 12, 380, 5, 1500, 1500, 2, 8, 0.80F},
    Room{"Last Light", 18, 650, 6, 3000, 3000, 3, 10, 0.92F},
};

}  // namespace

std::span<const WeaponItem> pistols() { return kPistols; }
std::span<const WeaponItem> rifles() { return kRifles; }
std::span<const WeaponItem> knives() { return kKnives; }
std::span<const CosmeticItem> skins() { return kSkins; }
std::span<const CosmeticItem> hairs() { return kHairs; }
std::span<const CosmeticItem> beards() { return kBeards; }
std::span<const CosmeticItem> helmets() { return kHelmets; }
std::span<const CosmeticItem> accessories() { return kAccessories; }
std::span<const Room> rooms() { return kRooms; }

}  // namespace arena::catalogue
