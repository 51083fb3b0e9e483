/*
 * Builds characters and weapons out of tinted primitive solids and adds them to a batch. readLooks
 * turns a model's object tree into plain indices and colours; addCharacter picks the part table
 * for each index and places the parts under the root matrix. Weapons are found by name in a table
 * made from the catalogue, and their shape follows from family and stats. addHolstered connects
 * object tree and weapons, passing the name of the shown child in each holster set to addWeapon.
 * Cosmetic indices tie object trees, catalogue lists and part tables together, so all three must
 * keep the same order.
 */
#include "app/render/models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "scenes/catalogue.h"

namespace arena::render {
namespace {

// One solid of a model: a shape at a place, with a size, in the model's
// colour times `tone` (above 1: that share of the way to white). Round
// shapes stand along y unless `lying` turns them along z.
struct Part {
  // at is the shape's centre and size its full extent: the head, 0.36 tall at height 1.78, spans
  // 1.60 to 1.96.
  Shape shape;
  Vec3 at;
  Vec3 size;
  float tone = 1;
  // The size is meant for the upright shape, so a lying cylinder's length is still its y.
  bool lying = false;
};

Color toned(Color c, float tone) {
  if (tone <= 1) return {c.r * tone, c.g * tone, c.b * tone, c.a};
  const float t = std::min(tone - 1, 1.0F);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// Colours and places each part in the given frame. Positions are relative to that frame, so one
// table serves any place and pose, and an empty span adds nothing.
void addParts(WorldBatch& batch, const glm::mat4& frame, std::span<const Part> parts, Color color) {
  static const Quat kLying = Quat::euler(90, 0, 0);
  for (const Part& p : parts) {
    batch.add(Material::Lit, p.shape, frame * placement(p.at, p.lying ? kLying : Quat{}, p.size), toned(color, p.tone));
  }
}

using S = Shape;

// ---- The body: the same for everyone, in the skin's colour with the side's band.
constexpr Color kFlesh{0.86F, 0.69F, 0.55F, 1};
constexpr Color kBoots{0.12F, 0.11F, 0.10F, 1};
constexpr Vec3 kHead{0, 1.78F, 0};  // where every head piece is placed from
// Legs, torso, the hanging arm at -x and the arm at +x that reaches forward. The hands are in
// kSkinParts and overlap the arms' ends slightly: the forward arm ends at z 0.37 and its hand
// starts at 0.35, so moving an arm means moving its hand too.
constexpr std::array kSuit{
    Part{S::Box, {-0.12F, 0.46F, 0}, {0.2F, 0.8F, 0.24F}, 0.78F},  Part{S::Box, {0.12F, 0.46F, 0}, {0.2F, 0.8F, 0.24F}, 0.78F},
    Part{S::Box, {0, 1.18F, 0}, {0.54F, 0.66F, 0.3F}},             Part{S::Box, {-0.35F, 1.16F, 0}, {0.15F, 0.58F, 0.17F}, 0.9F},
    Part{S::Box, {0.36F, 1.3F, 0.16F}, {0.14F, 0.14F, 0.42F}, 0.9F},
};
// The soles lie at y 0, so the model's origin is on the ground between the feet.
constexpr std::array kBootParts{Part{S::Box, {-0.12F, 0.06F, 0.03F}, {0.22F, 0.12F, 0.3F}},
                                Part{S::Box, {0.12F, 0.06F, 0.03F}, {0.22F, 0.12F, 0.3F}}};
// Stands 0.01 out of the torso on each side (0.56 against 0.54 wide, 0.32 against 0.3 deep), so
// the faces do not coincide and flicker.
constexpr std::array kBand{Part{S::Box, {0, 1.45F, 0}, {0.56F, 0.1F, 0.32F}}};
constexpr std::array kSkinParts{
    Part{S::Box, {0, 1.56F, 0}, {0.14F, 0.1F, 0.14F}},  Part{S::Box, kHead, {0.32F, 0.36F, 0.32F}},
    Part{S::Box, {-0.35F, 0.83F, 0}, {0.12F, 0.1F, 0.12F}}, Part{S::Box, {0.36F, 1.3F, 0.4F}, {0.12F, 0.12F, 0.1F}},
};
// The face is at z 0.16 and these thin boxes reach 0.166, so they show without standing out much.
constexpr std::array kEyes{Part{S::Box, {-0.075F, 1.81F, 0.161F}, {0.05F, 0.035F, 0.01F}},
                           Part{S::Box, {0.075F, 1.81F, 0.161F}, {0.05F, 0.035F, 0.01F}}};

// ---- Head pieces, placed from the head's centre (kHead); its face is at z 0.16, its top at y 0.18.
constexpr Part dome(float w, float h, float y = 0.1F, float tone = 1) { return {S::Sphere, {0, y, 0}, {w, h, w}, tone}; }

constexpr std::array<Part, 0> kNothing{};
// Hair
// Short hair hugs the box-shaped head: a cap on top and down the back.
constexpr Part kHairCap{S::Box, {0, 0.17F, -0.01F}, {0.34F, 0.07F, 0.34F}};
constexpr Part kNape{S::Box, {0, 0.04F, -0.165F}, {0.34F, 0.22F, 0.03F}};
constexpr std::array kCrop{kHairCap, kNape};
constexpr std::array kSidePart{kHairCap, kNape, Part{S::Box, {0.1F, 0.15F, 0.05F}, {0.14F, 0.06F, 0.26F}, 1.15F}};
constexpr std::array kMohawk{Part{S::Box, {0, 0.25F, -0.02F}, {0.06F, 0.18F, 0.36F}}};
constexpr std::array kPonytail{kHairCap, kNape, Part{S::Cylinder, {0, -0.04F, -0.2F}, {0.08F, 0.3F, 0.08F}}};
constexpr std::array kBuzz{Part{S::Box, {0, 0.185F, 0}, {0.33F, 0.03F, 0.33F}}};
constexpr std::array kCurly{Part{S::Sphere, {-0.08F, 0.19F, 0.06F}, {0.17F, 0.15F, 0.17F}},
                            Part{S::Sphere, {0.08F, 0.19F, 0.06F}, {0.17F, 0.15F, 0.17F}},
                            Part{S::Sphere, {-0.08F, 0.19F, -0.07F}, {0.17F, 0.15F, 0.17F}},
                            Part{S::Sphere, {0.08F, 0.19F, -0.07F}, {0.17F, 0.15F, 0.17F}}};
constexpr std::array kSlick{Part{S::Sphere, {0, 0.1F, -0.05F}, {0.35F, 0.2F, 0.44F}}};
constexpr std::array kSpikes{kHairCap, Part{S::Cone, {-0.1F, 0.25F, 0}, {0.08F, 0.18F, 0.08F}},
                             Part{S::Cone, {0, 0.28F, 0}, {0.08F, 0.2F, 0.08F}},
                             Part{S::Cone, {0.1F, 0.25F, 0}, {0.08F, 0.18F, 0.08F}}};
constexpr std::array kBraid{kHairCap, kNape, Part{S::Cylinder, {0, -0.14F, -0.2F}, {0.06F, 0.5F, 0.06F}}};
constexpr std::array kTopKnot{kHairCap, Part{S::Sphere, {0, 0.28F, -0.04F}, {0.13F, 0.13F, 0.13F}}};
constexpr std::array kMane{Part{S::Sphere, {0, 0.06F, -0.07F}, {0.5F, 0.46F, 0.46F}}};
constexpr std::array kFade{Part{S::Box, {0, 0.18F, 0}, {0.3F, 0.06F, 0.3F}}};
constexpr std::array kFox{kHairCap, kNape, Part{S::Box, {-0.17F, 0, -0.02F}, {0.03F, 0.14F, 0.26F}},
                          Part{S::Box, {0.17F, 0, -0.02F}, {0.03F, 0.14F, 0.26F}}};
// Beards
constexpr std::array kStubble{Part{S::Box, {0, -0.11F, 0.155F}, {0.3F, 0.14F, 0.03F}}};
constexpr std::array kGoatee{Part{S::Box, {0, -0.17F, 0.16F}, {0.1F, 0.12F, 0.06F}}};
constexpr std::array kFull{Part{S::Box, {0, -0.12F, 0.13F}, {0.34F, 0.2F, 0.1F}}};
constexpr std::array kStrap{Part{S::Box, {0, -0.17F, 0.12F}, {0.32F, 0.04F, 0.1F}},
                            Part{S::Box, {-0.16F, -0.08F, 0.08F}, {0.03F, 0.16F, 0.12F}},
                            Part{S::Box, {0.16F, -0.08F, 0.08F}, {0.03F, 0.16F, 0.12F}}};
constexpr std::array kWalrus{Part{S::Box, {0, -0.06F, 0.18F}, {0.22F, 0.06F, 0.05F}}};
constexpr std::array kBush{Part{S::Sphere, {0, -0.17F, 0.12F}, {0.38F, 0.3F, 0.22F}}};
constexpr std::array kBraided{Part{S::Box, {0, -0.12F, 0.14F}, {0.28F, 0.16F, 0.08F}},
                              Part{S::Cylinder, {0, -0.3F, 0.17F}, {0.05F, 0.22F, 0.05F}}};
constexpr std::array kFrosted{Part{S::Box, {0, -0.13F, 0.13F}, {0.36F, 0.24F, 0.1F}}};
constexpr std::array kChops{Part{S::Box, {-0.15F, -0.07F, 0.1F}, {0.05F, 0.17F, 0.12F}},
                            Part{S::Box, {0.15F, -0.07F, 0.1F}, {0.05F, 0.17F, 0.12F}}};
constexpr std::array kSoulPatch{Part{S::Box, {0, -0.15F, 0.17F}, {0.05F, 0.04F, 0.03F}}};
constexpr std::array kLumberjack{Part{S::Box, {0, -0.19F, 0.12F}, {0.38F, 0.32F, 0.14F}}};
// Helmets
constexpr Part kBrim{S::Box, {0, 0.08F, 0.2F}, {0.3F, 0.03F, 0.16F}, 0.85F};
// Its top is at 0.12 + 0.32 / 2 = 0.28. Ridge, crest, horns and other pieces below are set against
// this shell, so resizing it can bury them or leave them floating.
constexpr Part kPot = dome(0.44F, 0.32F, 0.12F);
constexpr std::array kCap{dome(0.36F, 0.22F), kBrim};
constexpr std::array kBeanie{dome(0.37F, 0.34F, 0.13F)};
constexpr std::array kBoonie{dome(0.36F, 0.2F, 0.12F), Part{S::Cylinder, {0, 0.1F, 0}, {0.62F, 0.03F, 0.62F}}};
constexpr std::array kSteelPot{kPot};
constexpr std::array kBandana{Part{S::Box, {0, 0.09F, 0}, {0.35F, 0.08F, 0.35F}},
                              Part{S::Box, {0, 0.04F, -0.2F}, {0.1F, 0.2F, 0.04F}}};
constexpr std::array kRidge{kPot, Part{S::Box, {0, 0.27F, 0}, {0.05F, 0.1F, 0.38F}, 0.8F}};
constexpr std::array kVisor{dome(0.4F, 0.3F), Part{S::Box, {0, 0.01F, 0.2F}, {0.34F, 0.15F, 0.04F}, 0.3F}};
constexpr std::array kHeadset{dome(0.36F, 0.22F), kBrim, Part{S::Box, {-0.18F, 0, 0}, {0.06F, 0.13F, 0.13F}, 0.5F},
                              Part{S::Box, {0.18F, 0, 0}, {0.06F, 0.13F, 0.13F}, 0.5F}};
constexpr std::array kWrap{Part{S::Box, {0, 0.07F, 0}, {0.37F, 0.22F, 0.37F}},
                           Part{S::Box, {0, -0.06F, -0.2F}, {0.12F, 0.26F, 0.05F}}};
constexpr std::array kHood{Part{S::Box, {0, 0.05F, -0.04F}, {0.42F, 0.46F, 0.36F}}};
constexpr std::array kPilot{dome(0.42F, 0.36F, 0.08F), Part{S::Box, {0, 0.11F, 0.2F}, {0.3F, 0.08F, 0.05F}, 0.4F}};
constexpr std::array kWelder{Part{S::Box, {0, -0.02F, 0.19F}, {0.34F, 0.38F, 0.05F}},
                             Part{S::Box, {0, 0.04F, 0.22F}, {0.2F, 0.06F, 0.02F}, 0.3F}};
constexpr std::array kCowl{Part{S::Box, {0, 0.04F, -0.03F}, {0.4F, 0.44F, 0.38F}},
                           Part{S::Box, {0, -0.21F, 0}, {0.38F, 0.1F, 0.38F}}};
constexpr std::array kTrucker{dome(0.36F, 0.22F), kBrim, Part{S::Box, {0, 0.15F, 0.13F}, {0.3F, 0.14F, 0.05F}, 1.3F}};
constexpr std::array kHardHat{dome(0.4F, 0.27F, 0.12F), Part{S::Cylinder, {0, 0.06F, 0}, {0.5F, 0.03F, 0.5F}}};
constexpr std::array kCrest{kPot, Part{S::Box, {0, 0.31F, -0.02F}, {0.04F, 0.2F, 0.44F}, 0.6F}};
constexpr std::array kGasHood{Part{S::Box, {0, 0, 0}, {0.38F, 0.42F, 0.38F}},
                              Part{S::Cylinder, {0, -0.1F, 0.24F}, {0.13F, 0.1F, 0.13F}, 0.5F, true}};
constexpr std::array kGoggles{Part{S::Box, {0, 0.06F, 0}, {0.35F, 0.05F, 0.35F}},
                              Part{S::Cylinder, {-0.08F, 0.06F, 0.2F}, {0.09F, 0.1F, 0.09F}, 1, true},
                              Part{S::Cylinder, {0.08F, 0.06F, 0.2F}, {0.09F, 0.1F, 0.09F}, 1, true}};
constexpr std::array kRacing{Part{S::Sphere, {0, 0.03F, 0}, {0.47F, 0.47F, 0.47F}},
                             Part{S::Box, {0, 0.01F, 0.21F}, {0.3F, 0.1F, 0.06F}, 0.25F}};
constexpr std::array kBeret{Part{S::Sphere, {0.05F, 0.16F, 0}, {0.4F, 0.12F, 0.37F}}};
constexpr std::array kTriCorner{Part{S::Cylinder, {0, 0.13F, 0}, {0.52F, 0.06F, 0.52F}},
                                Part{S::Sphere, {0, 0.18F, 0}, {0.3F, 0.2F, 0.3F}}};
constexpr std::array kTrapper{dome(0.42F, 0.28F, 0.12F), Part{S::Box, {-0.2F, -0.06F, 0}, {0.05F, 0.22F, 0.22F}, 1.2F},
                              Part{S::Box, {0.2F, -0.06F, 0}, {0.05F, 0.22F, 0.22F}, 1.2F}};
constexpr std::array kSkull{Part{S::Box, {0, 0, 0.18F}, {0.34F, 0.38F, 0.05F}},
                            Part{S::Box, {-0.07F, 0.04F, 0.205F}, {0.08F, 0.07F, 0.01F}, 0.15F},
                            Part{S::Box, {0.07F, 0.04F, 0.205F}, {0.08F, 0.07F, 0.01F}, 0.15F}};
constexpr std::array kTactical{kPot, Part{S::Box, {0, 0.15F, 0.21F}, {0.1F, 0.07F, 0.07F}, 0.4F},
                               Part{S::Box, {-0.2F, 0.05F, 0}, {0.04F, 0.08F, 0.16F}, 0.7F}};
constexpr std::array kDiver{Part{S::Sphere, {0, 0, 0}, {0.54F, 0.54F, 0.54F}},
                            Part{S::Cylinder, {0, 0, 0.26F}, {0.2F, 0.04F, 0.2F}, 0.3F, true}};
constexpr std::array kKabuto{kPot, Part{S::Box, {0, 0.27F, 0.19F}, {0.28F, 0.13F, 0.03F}, 1.4F},
                             Part{S::Box, {0, -0.06F, -0.18F}, {0.46F, 0.13F, 0.13F}}};
constexpr std::array kChrome{Part{S::Sphere, {0, 0.12F, 0}, {0.4F, 0.34F, 0.4F}, 1.15F}};
constexpr std::array kHorned{kPot, Part{S::Cone, {-0.23F, 0.22F, 0}, {0.07F, 0.24F, 0.07F}, 1.5F},
                             Part{S::Cone, {0.23F, 0.22F, 0}, {0.07F, 0.24F, 0.07F}, 1.5F}};
constexpr std::array kNeonVisor{Part{S::Box, {0, 0.12F, 0}, {0.35F, 0.04F, 0.35F}, 0.4F},
                                Part{S::Box, {0, 0.03F, 0.19F}, {0.38F, 0.07F, 0.04F}}};
constexpr std::array kLaurel{Part{S::Sphere, {-0.17F, 0.1F, 0.05F}, {0.08F, 0.06F, 0.12F}},
                             Part{S::Sphere, {0.17F, 0.1F, 0.05F}, {0.08F, 0.06F, 0.12F}},
                             Part{S::Sphere, {-0.15F, 0.1F, -0.09F}, {0.08F, 0.06F, 0.12F}},
                             Part{S::Sphere, {0.15F, 0.1F, -0.09F}, {0.08F, 0.06F, 0.12F}},
                             Part{S::Sphere, {-0.06F, 0.1F, -0.17F}, {0.12F, 0.06F, 0.08F}},
                             Part{S::Sphere, {0.06F, 0.1F, -0.17F}, {0.12F, 0.06F, 0.08F}}};
constexpr std::array kCrown{Part{S::Cylinder, {0, 0.17F, 0}, {0.36F, 0.1F, 0.36F}},
                            Part{S::Cone, {-0.13F, 0.3F, 0}, {0.07F, 0.18F, 0.07F}},
                            Part{S::Cone, {0.13F, 0.3F, 0}, {0.07F, 0.18F, 0.07F}},
                            Part{S::Cone, {0, 0.3F, 0.13F}, {0.07F, 0.18F, 0.07F}},
                            Part{S::Cone, {0, 0.3F, -0.13F}, {0.07F, 0.18F, 0.07F}}};
constexpr std::array kHalo{Part{S::Cylinder, {0, 0.32F, 0}, {0.44F, 0.025F, 0.44F}, 1.35F}};
// Accessories
constexpr std::array kAviators{Part{S::Box, {0, 0.1F, 0}, {0.35F, 0.03F, 0.35F}, 0.6F},
                               Part{S::Cylinder, {-0.08F, 0.1F, 0.18F}, {0.1F, 0.06F, 0.1F}, 1.0F, true},
                               Part{S::Cylinder, {0.08F, 0.1F, 0.18F}, {0.1F, 0.06F, 0.1F}, 1.0F, true}};
constexpr std::array kScarf{Part{S::Box, {0, -0.24F, 0}, {0.36F, 0.1F, 0.34F}},
                            Part{S::Box, {0.09F, -0.38F, -0.17F}, {0.09F, 0.24F, 0.03F}}};

using Parts = std::span<const Part>;
// One list per category, in catalogue order; the first item of hair, beard,
// helmet and accessory is "none of it" and shows nothing.
constexpr std::array<Parts, 14> kHairParts{kNothing, kCrop,   kSidePart, kMohawk, kPonytail, kBuzz, kCurly,
                                           kSlick,   kSpikes, kBraid,    kTopKnot, kMane,    kFade, kFox};
// The position in a list is the item's index as readLooks finds it, so inserting an entry shifts
// every later look.
constexpr std::array<Parts, 12> kBeardParts{kNothing, kStubble, kGoatee,  kFull,     kStrap,     kWalrus,
                                            kBush,    kBraided, kFrosted, kChops, kSoulPatch, kLumberjack};
// The stated size lets the compiler reject an extra entry, but a missing one at the end silently
// becomes an empty span, which draws nothing.
constexpr std::array<Parts, 33> kHelmetParts{
    kNothing, kCap,     kBeanie,   kBoonie, kSteelPot, kBandana, kRidge,   kVisor,  kHeadset, kWrap,   kHood,
    kPilot,   kWelder,  kCowl,     kTrucker, kHardHat, kCrest,   kGasHood, kGoggles, kRacing, kBeret,  kTriCorner,
    kTrapper, kSkull,   kTactical, kDiver,  kKabuto,   kChrome,  kHorned,  kNeonVisor, kLaurel, kCrown, kHalo};
constexpr std::array<Parts, 3> kAccessoryParts{kNothing, kAviators, kScarf};

// An index outside its list gives an empty span: beard 3 is kFull, while -1 or 12 shows nothing.
// The skin has no parts of its own, only a colour, and so falls to the default.
Parts partsOf(int category, int item) {
  const auto pick = [item](auto& list) -> Parts {
    return item >= 0 && static_cast<std::size_t>(item) < list.size() ? list[static_cast<std::size_t>(item)] : Parts{};
  };
  switch (category) {
    case kHair:
      return pick(kHairParts);
    case kBeard:
      return pick(kBeardParts);
    case kHelmet:
      return pick(kHelmetParts);
    case kAccessory:
      return pick(kAccessoryParts);
    default:
      return {};
  }
}

// Names of a model's child sets. The order has to match kLists and the category constants kSkin,
// kHair and the rest, since readLooks stores by position here and addCharacter reads by those
// constants.
constexpr std::array<std::string_view, 5> kSets{"Skins", "Hairs", "Beards", "Helmets", "Accessories"};
constexpr std::array kLists{&catalogue::skins, &catalogue::hairs, &catalogue::beards, &catalogue::helmets,
                            &catalogue::accessories};

// ---- Weapons: shape from the family and stats, a colour of their own from its place in its list.
enum class Family { Pistol, Carbine, Battle, Marksman, Knife };
// item points into the catalogue's own list, so that list must stay where it is while the table
// lives, which is until the program ends.
struct WeaponLook {
  Family family;
  const catalogue::WeaponItem* item;
  Color color;
};

// HSV to RGB, with values from 0 to 1. The clamp decides how much of the saturation each channel
// loses: hue 0 with s 0.45 and v 0.55 gives red 0.55, and green and blue 0.3025.
Color hue(float h, float s, float v) {
  const auto channel = [h, s, v](float n) {
    const float k = std::fmod(n + h * 6, 6.0F);
    return v - v * s * std::clamp(std::min(k, 4 - k), 0.0F, 1.0F);
  };
  return {channel(5), channel(3), channel(1), 1};
}

// Made on the first call and shared afterwards; the keys are views of names held elsewhere, not
// copies.
const std::unordered_map<std::string_view, WeaponLook>& weaponLooks() {
  static const auto looks = [] {
    std::unordered_map<std::string_view, WeaponLook> map;
    const auto addList = [&map](std::span<const catalogue::WeaponItem> items, auto family) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        // The golden angle spreads neighbours round the colour wheel.
        const float h = std::fmod(static_cast<float>(i) * 0.381966F, 1.0F);
        // emplace keeps the first entry, so of two items with the same name the earlier one wins.
        // The brightness cycles through four steps: item 3 gets hue 0.146 and value 0.64, item 4
        // is back at 0.55.
        map.emplace(items[i].name, WeaponLook{family(items[i]), &items[i], hue(h, 0.45F, 0.55F + 0.03F * static_cast<float>(i % 4))});
      }
    };
    addList(catalogue::pistols(), [](const catalogue::WeaponItem&) { return Family::Pistol; });
    // Rifles are sorted by fireInterval: 0.14 or less is a Carbine, 0.6 or more a Marksman, and
    // something between, such as 0.3, a Battle.
    addList(catalogue::rifles(), [](const catalogue::WeaponItem& w) {
      return w.fireInterval <= 0.14F ? Family::Carbine : w.fireInterval >= 0.6F ? Family::Marksman : Family::Battle;
    });
    addList(catalogue::knives(), [](const catalogue::WeaponItem&) { return Family::Knife; });
    return map;
  }();
  return looks;
}

constexpr Color kGunMetal{0.16F, 0.16F, 0.18F, 1};

float gunBarrel(Family family) { return family == Family::Carbine ? 0.2F : family == Family::Battle ? 0.34F : 0.56F; }
// Longer range, longer slide: 28 gives 0.15 and 40 gives 0.246.
float pistolSlide(const catalogue::WeaponItem& item) { return 0.15F + (item.range - 28) * 0.008F; }

}  // namespace


// The first active child in order, judged by its own switch alone; null for a null set or one with
// nothing active, so callers can pass a failed findChild straight in.
const GameObject* shownChild(const GameObject* set) {
  if (set == nullptr) return nullptr;
  for (std::size_t i = 0; i < set->childCount(); ++i) {
    if (set->child(i).activeSelf()) return &set->child(i);
  }
  return nullptr;
}

// Fills the looks from the first active child of each set. A null model, an absent set or a set
// with nothing active leaves the categories concerned at their defaults.
Looks readLooks(const GameObject* model, Color side) {
  Looks looks;
  looks.side = side;
  if (model == nullptr) return looks;
  for (std::size_t c = 0; c < kSets.size(); ++c) {
    const GameObject* set = model->findChild(kSets[c]);
    if (set == nullptr) continue;
    for (std::size_t i = 0; i < set->childCount(); ++i) {
      const GameObject& item = set->child(i);
      if (!item.activeSelf()) continue;
      // Kept even when the catalogue's list is shorter; only the tint then stays at its default.
      looks.items[c] = static_cast<int>(i);
      // The catalogue's colour, so the arena's models and the lobby's figure (which has no tints) agree.
      const std::span<const catalogue::CosmeticItem> list = kLists[c]();
      if (i < list.size()) looks.tints[c] = list[i].color;
      break;
    }
  }
  // The suit takes the skin's tint only if a skin was found; otherwise the default skin colour
  // stands.
  if (looks.items[kSkin] >= 0) looks.skin = looks.tints[kSkin];
  return looks;
}

// shade scales red, green and blue of the solids and leaves alpha. The disc under the feet is not
// shaded, and it floats 0.02 above the ground so that the two surfaces do not fight over depth.
void addCharacter(WorldBatch& batch, const glm::mat4& root, const Looks& looks, float shade) {
  const auto dim = [shade](Color c) { return Color{c.r * shade, c.g * shade, c.b * shade, c.a}; };
  addParts(batch, root, kSuit, dim(looks.skin));
  addParts(batch, root, kBootParts, dim(kBoots));
  addParts(batch, root, kBand, dim(looks.side));
  addParts(batch, root, kSkinParts, dim(kFlesh));
  addParts(batch, root, kEyes, dim(kBoots));
  // Head pieces are measured from the head's centre, so this frame lifts them: a beret at 0.16
  // ends up 1.94 above the root.
  const glm::mat4 head = root * placement(kHead, {}, {1, 1, 1});
  for (const int c : {kHair, kBeard, kHelmet, kAccessory}) {
    if (looks.items[c] >= 0) addParts(batch, head, partsOf(c, looks.items[c]), dim(looks.tints[c]));
  }
  // A soft dark disc under the feet grounds the figure.
  batch.add(Material::Glow, Shape::Disc, root * placement({0, 0.02F, 0}, {}, {0.95F, 1, 0.95F}), {0, 0, 0, 0.35F});
}

// Draws at most one weapon per holster: the shown child's name is the key into the weapon table,
// and the weapon's grip goes to the holster's spot under root. Empty holsters and names not in the
// table add nothing.
void addHolstered(WorldBatch& batch, const glm::mat4& root, const GameObject* holsters) {
  struct Holster {
    // The same holster goes by one name under a fighter and another in the lobby; the fighter's is
    // tried first.
    std::string_view fighterSet, lobbySet;
    Vec3 at;
    Vec3 turn;  // Euler degrees: muzzles down at the hips, up across the back
  };
  // Turned 100 degrees about x, a barrel points just past straight down. The rifle sits at z -0.2,
  // behind the torso's back at -0.15.
  static constexpr std::array kHolsters{
      Holster{"PistolSide", "PistolHolster", {0.33F, 0.92F, 0.02F}, {100, 0, 0}},
      Holster{"RifleSide", "RifleHolster", {0.05F, 1.15F, -0.2F}, {-60, 0, 35}},
      Holster{"KnifeSide", "KnifeHolster", {-0.33F, 0.9F, 0.06F}, {100, 0, 0}},
  };
  if (holsters == nullptr) return;
  for (const Holster& h : kHolsters) {
    const GameObject* set = holsters->findChild(h.fighterSet);
    if (set == nullptr) set = holsters->findChild(h.lobbySet);
    if (const GameObject* shown = shownChild(set)) {
      addWeapon(batch, root * placement(h.at, Quat::euler(h.turn), {1, 1, 1}), shown->name());
    }
  }
}

// Draws a weapon with its grip at the frame's origin and its barrel or blade along +z. Returns the
// muzzle's distance ahead of the grip for guns, the blade's length for knives, and 0 for an
// unknown name. The result comes from the same numbers that place the parts, so change both
// together.
float addWeapon(WorldBatch& batch, const glm::mat4& grip, std::string_view name) {
  const auto& looks = weaponLooks();
  const auto found = looks.find(name);
  if (found == looks.end()) return 0;
  const WeaponLook& w = found->second;
  const catalogue::WeaponItem& item = *w.item;
  const auto put = [&](Shape s, Vec3 at, Vec3 size, Color c, bool lying = false) {
    const Part p{s, at, size, 1, lying};
    addParts(batch, grip, std::span<const Part>(&p, 1), c);
  };
  // Damage 96 gives the plain thickness 1; 24 would give 0.25 and is held at 0.6, 200 would give
  // 2.08 and is held at 1.6.
  const float heft = std::clamp(item.damage / 96.0F, 0.6F, 1.6F);  // harder hitters are thicker
  switch (w.family) {
    case Family::Pistol: {
      // The slide starts 0.05 behind the grip, so its front is at slide - 0.05: range 40 gives a
      // slide of 0.246 and a muzzle at 0.196.
      const float slide = pistolSlide(item);
      put(S::Box, {0, -0.07F, -0.02F}, {0.035F, 0.12F, 0.05F}, kGunMetal);
      put(S::Box, {0, 0, slide / 2 - 0.05F}, {0.04F * heft, 0.05F * heft, slide}, w.color);
      put(S::Box, {0, -0.035F, 0.03F}, {0.01F, 0.03F, 0.05F}, kGunMetal);
      return slide - 0.05F;
    }
    case Family::Knife: {
      const float blade = item.range * 0.14F;
      put(S::Box, {0, 0, -0.06F}, {0.03F, 0.04F, 0.12F}, w.color);
      put(S::Box, {0, 0, 0.005F}, {0.05F, 0.06F, 0.015F}, kGunMetal);
      put(S::Box, {0, 0.005F, blade / 2 + 0.01F}, {0.012F, 0.045F, blade}, {0.82F, 0.84F, 0.88F, 1});
      return blade;
    }
    case Family::Carbine:
    case Family::Battle:
    case Family::Marksman: {
      // The body runs from z -0.11 to 0.31 and the barrel begins where it ends, so the muzzle is
      // at 0.51, 0.65 or 0.87 for Carbine, Battle and Marksman.
      const float barrel = gunBarrel(w.family);
      put(S::Box, {0, 0, 0.1F}, {0.05F * heft, 0.08F * heft, 0.42F}, w.color);
      put(S::Cylinder, {0, 0.01F, 0.31F + barrel / 2}, {0.025F, barrel, 0.025F}, kGunMetal, true);
      put(S::Box, {0, -0.03F, -0.2F}, {0.045F, 0.1F, 0.22F}, w.family == Family::Marksman ? w.color : kGunMetal);
      put(S::Box, {0, -0.07F, -0.03F}, {0.035F, 0.1F, 0.05F}, kGunMetal);
      // The outline tells the families apart: a box under the body for Carbine and Battle, a scope
      // for Battle and a longer one for Marksman, whose stock also takes the weapon's colour.
      if (w.family != Family::Marksman) put(S::Box, {0, -0.1F, 0.14F}, {0.035F, 0.14F, 0.06F}, kGunMetal);
      if (w.family != Family::Carbine) {
        const float scope = w.family == Family::Marksman ? 0.24F : 0.12F;
        put(S::Cylinder, {0, 0.075F, 0.1F}, {0.045F, scope, 0.045F}, kGunMetal, true);
      }
      return 0.31F + barrel;
    }
  }
  return 0;
}

}  // namespace arena::render
