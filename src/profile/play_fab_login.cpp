/*
 * Lets code work on any category without a switch. kFields maps a category to the record's members
 * for its flags, ownership string and equipped item, and the accessors apply those member pointers
 * to this profile. loadOwnership uses them to refill one category from the store, while find gives
 * other components the profile itself.
 */
#include "profile/play_fab_login.h"

#include <array>

#include "platform/core/engine.h"
#include "profile/keys.h"

namespace arena {
namespace {

// Where each category lives in the record.
struct CategoryFields {
  OwnershipFlags PlayFabLogin::*flags;
  std::string PlayFabLogin::*ownership;
  std::string PlayFabLogin::*equipped;
};

// Row i belongs to the category of value i, as fields() indexes by it; a row out of place would
// mix up two categories.
constexpr std::array<CategoryFields, kCategoryCount> kFields{{
    {&PlayFabLogin::Skins, &PlayFabLogin::skinString, &PlayFabLogin::SkinAtivaString},
    {&PlayFabLogin::Hairs, &PlayFabLogin::hairString, &PlayFabLogin::HairAtivaString},
    {&PlayFabLogin::Beards, &PlayFabLogin::BeardString, &PlayFabLogin::BeardAtivaString},
    {&PlayFabLogin::Helmets, &PlayFabLogin::helmetString, &PlayFabLogin::HelmetAtivaString},
    {&PlayFabLogin::Acess, &PlayFabLogin::AcessString, &PlayFabLogin::AcessAtivaString},
    {&PlayFabLogin::Pistols, &PlayFabLogin::PistolString, &PlayFabLogin::PistolAtiva},
    {&PlayFabLogin::Rifles, &PlayFabLogin::RifleString, &PlayFabLogin::RifleAtiva},
    {&PlayFabLogin::Knifes, &PlayFabLogin::KnifeString, &PlayFabLogin::KnifeAtiva},
}};

const CategoryFields& fields(Category c) { return kFields[static_cast<std::size_t>(c)]; }

}  // namespace

thread_local Ref<PlayFabLogin> PlayFabLogin::playerInstance;

PlayFabLogin& PlayFabLogin::find(Engine& engine) {
  GameObject* object = engine.find(kObjectName);
  if (object == nullptr) throw SceneLayoutError("no active \"" + std::string(kObjectName) + "\" object");
  return object->requireComponent<PlayFabLogin>();
}

OwnershipFlags& PlayFabLogin::flags(Category c) { return this->*fields(c).flags; }
std::string& PlayFabLogin::ownershipString(Category c) { return this->*fields(c).ownership; }
std::string& PlayFabLogin::equipped(Category c) { return this->*fields(c).equipped; }
std::string& PlayFabLogin::savedString(std::size_t i) {
  // Indices 0 to 7 are ownership strings, 8 to 15 equipped items: 9 leaves remainder 1, hair, and
  // selects HairAtivaString.
  const CategoryFields& f = kFields[i % kCategoryCount];
  return this->*(i < kCategoryCount ? f.ownership : f.equipped);
}

void PlayFabLogin::loadOwnership(Category c) {
  ownershipString(c) = engine().prefs().getString(info(c).ownershipKey);
  // Flags beyond a short string keep their earlier values, so loading again does not clear them.
  flags(c).parse(ownershipString(c));
}

}  // namespace arena
