// The character on the lobby's left: one model per cosmetic, named with its
// code, and one holstered model per weapon, in shop-list order. The appliers
// and the weapon controller show the equipped ones at every activation.

#include <span>
#include <string>

#include "equipment/skin_controllers.h"
#include "equipment/weapons_controller.h"
#include "scenes/catalogue.h"
#include "scenes/lobby_parts.h"
#include "scenes/scene_names.h"

namespace arena::scenes::lobby {
namespace {

GameObject& modelSet(GameObject& body, std::string name, std::span<const catalogue::CosmeticItem> items) {
  GameObject& set = body.createChild(std::move(name));
  for (const catalogue::CosmeticItem& item : items) set.createChild(std::string(item.code));
  return set;
}

GameObject& holster(GameObject& holsters, std::string name, Vec3 at, std::span<const catalogue::WeaponItem> items) {
  GameObject& set = holsters.createChild(std::move(name));
  set.transform().setLocalPosition(at);
  for (const catalogue::WeaponItem& item : items) set.createChild(std::string(item.name));
  return set;
}

}  // namespace

GameObject& buildPreview(Scene& scene) {
  GameObject& model = scene.create(std::string(scene_names::kCharacterPreview));
  GameObject& body = model.createChild("Body");
  model.addComponent<SkinControllerA>().A_Characters = modelSet(body, "Skins", catalogue::skins());
  model.addComponent<SkinControllerB>().B_Characters = modelSet(body, "Helmets", catalogue::helmets());
  model.addComponent<SkinControllerC>().C_Characters = modelSet(body, "Beards", catalogue::beards());
  model.addComponent<SkinControllerD>().D_Characters = modelSet(body, "Accessories", catalogue::accessories());
  model.addComponent<SkinControllerE>().E_Characters = modelSet(body, "Hairs", catalogue::hairs());

  // Pistol on the right hip, rifle across the back, knife on the left hip.
  GameObject& holsters = model.createChild("Holsters");
  auto& weapons = model.addComponent<WeaponsController>();
  weapons.PistolSide = holster(holsters, "PistolHolster", {0.25F, 0.95F, 0}, catalogue::pistols());
  weapons.RifleSide = holster(holsters, "RifleHolster", {0, 1.3F, -0.18F}, catalogue::rifles());
  weapons.KnifeSide = holster(holsters, "KnifeHolster", {-0.25F, 0.95F, 0}, catalogue::knives());
  return model;
}

}  // namespace arena::scenes::lobby
