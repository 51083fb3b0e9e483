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

// Tuned with the simulator against a 240-health bot (docs/BALANCE.md). Damage
// is that health split into whole shots (10 shots: 24, 9: 28, ... 3: 80),
// always a multiple of four so that every number a hit shows is whole. Every
// step up a list shortens the true time to kill (whole frames between
// shots, whole shots to a kill) or, at a tie, the spread. Intervals sit just
// under a whole number of 60 Hz frames, so the frame the shot lands on is
// not left to rounding. Pistols are the first purchase: the cheapest one
// already out-fights the starter rifle.
constexpr std::array kPistols{
    gun("Pocket Wasp", 0, 32, 0.399F, 28, 3.2F), gun("Brass Finch", 200, 60, 0.332F, 29, 3.02F),
    gun("Tallow Nine", 400, 60, 0.316F, 30, 2.84F), gun("Marrowback", 600, 60, 0.299F, 31, 2.65F),
    gun("Cinder Kit", 850, 60, 0.282F, 32, 2.47F), gun("Gullwing", 1100, 80, 0.399F, 33, 2.29F),
    gun("Quillpoint", 1400, 80, 0.382F, 35, 2.11F), gun("Hexbolt", 1800, 80, 0.366F, 36, 1.93F),
    gun("Lanternjaw", 2300, 80, 0.332F, 37, 1.75F), gun("Pike Nine", 2900, 60, 0.216F, 38, 1.56F),
    gun("Sable Duke", 3600, 80, 0.299F, 39, 1.38F), gun("Corvid Royale", 4500, 80, 0.299F, 40, 1.2F),
};

// Rifles run from a ten-shot carbine to three-shot heavies, their spread
// narrowing and their reach growing up the list. The first nine fit the
// rooms' entry budgets; past them the prices climb by 31% a step, so the
// best rifles take a long career in the top room.
constexpr std::array kRifles{
    gun("Field Carbine", 0, 24, 0.149F, 40, 3.5F), gun("Rustline", 900, 28, 0.149F, 41, 3.43F),
    gun("Ember Rake", 1200, 28, 0.149F, 42, 3.36F), gun("Thornback", 1500, 32, 0.166F, 43, 3.28F),
    gun("Kestrel", 1950, 28, 0.132F, 44, 3.21F), gun("Moorland", 2400, 28, 0.132F, 45, 3.14F),
    gun("Saltmarsh", 2850, 32, 0.132F, 46, 3.07F), gun("Brackwater", 3450, 32, 0.132F, 47, 3),
    gun("Grizzle", 4050, 36, 0.149F, 48, 2.92F), gun("Tinderbox", 5300, 32, 0.116F, 48, 2.85F),
    gun("Ridgeback", 6950, 32, 0.116F, 49, 2.78F), gun("Wolfsbane", 9100, 32, 0.116F, 50, 2.71F),
    gun("Slate Hawk", 11950, 40, 0.149F, 51, 2.64F), gun("Cobalt Reed", 15600, 36, 0.116F, 52, 2.57F),
    gun("Hollow Oak", 20450, 40, 0.132F, 53, 2.49F), gun("Gale Runner", 26800, 40, 0.132F, 54, 2.42F),
    gun("Marlin Coil", 35150, 48, 0.149F, 55, 2.35F), gun("Driftwood", 46000, 48, 0.149F, 56, 2.28F),
    gun("Vesper", 60300, 48, 0.132F, 57, 2.21F), gun("Nightjar", 78950, 48, 0.132F, 58, 2.13F),
    gun("Bramblethorn", 103000, 40, 0.099F, 59, 2.06F), gun("Stormcrow", 136000, 48, 0.116F, 60, 1.99F),
    gun("Longshadow", 178000, 48, 0.116F, 61, 1.92F), gun("Ironbark", 233000, 48, 0.116F, 62, 1.85F),
    gun("Sunderline", 305000, 48, 0.099F, 62, 1.78F), gun("Halcyon", 399000, 48, 0.099F, 63, 1.7F),
    gun("Basalt Fang", 523000, 60, 0.116F, 64, 1.63F), gun("Frostvane", 685000, 60, 0.116F, 65, 1.56F),
    gun("Cindermaw", 897000, 60, 0.116F, 66, 1.49F), gun("Obsidian Lance", 1175000, 60, 0.099F, 67, 1.42F),
    gun("Wyvern Pike", 1540000, 80, 0.149F, 68, 1.34F), gun("Tidebreaker", 2017000, 80, 0.149F, 69, 1.27F),
    gun("Aurora Crown", 2642000, 80, 0.149F, 70, 1.2F),
};

// A knife is the fastest kill within reach: from the second one on a single
// strike drops a bot, and its reach grows with its price.
constexpr std::array kKnives{
    blade("Camp Blade", 0, 120, 0.549F, 1.8F),  blade("Bone Fang", 300, 240, 0.499F, 2.5F),
    blade("Gutter Hook", 900, 240, 0.449F, 2.7F), blade("Riverglass", 2000, 240, 0.399F, 2.9F),
    blade("Emberfang", 4000, 240, 0.349F, 3.0F),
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

// The first room is free; each room after it asks a higher fee for more and
// sharper bots (from 0.45 they take cover, from 0.6 they fall back hurt, so
// every room is above both), and pays more per kill and more experience so
// that with the kit a player has on reaching it every room is a net gain,
// and a better one than the room below. Measured in docs/BALANCE.md.
constexpr std::array kRooms{
    Room{"Training Yard", 1, 4, 1, 0, 0, 2, 10, 0.70F},
    Room{"Dockside Scramble", 2, 10, 2, 60, 60, 2, 10, 0.77F},
    Room{"Foundry Brawl", 4, 24, 3, 150, 150, 2, 10, 0.815F},
    Room{"Skyline Gauntlet", 7, 62, 4, 350, 350, 3, 10, 0.835F},
    Room{"Iron Crucible", 12, 125, 5, 700, 700, 3, 10, 0.885F},
    Room{"Last Light", 19, 290, 6, 3000, 3000, 3, 8, 0.985F},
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
