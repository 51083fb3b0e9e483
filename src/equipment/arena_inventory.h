#pragma once
// The game's inventory: the character's in-hand and holster sets of each
// weapon category, and the start-up hook that points the weapon slots at
// them. A bot draws a random pistol, rifle and knife once the layer has
// started its second description; the player gets the equipped weapons once
// the fourth has started. `cont` counts the started descriptions and is
// never reset, so a loadout is handed out at most once.

#include <cstddef>
#include <cstdint>

#include "platform/core/ref.h"
#include "platform/shooter/inventory.h"

namespace arena {

class ArenaInventory : public Inventory {
 public:
  Ref<GameObject> PistolList;
  Ref<GameObject> PistolSide;
  Ref<GameObject> RifleList;
  Ref<GameObject> RifleSide;
  Ref<GameObject> KnifeList;
  Ref<GameObject> KnifeSide;
  std::int32_t PistolAtiva = 0;  // read for the player only
  std::int32_t RifleAtiva = 0;
  std::int32_t KnifeAtiva = 0;
  std::int32_t cont = 0;
  bool Player = false;

  // Descriptions started before each loadout is handed out.
  static constexpr std::int32_t kBotLoadoutAfter = 1;
  static constexpr std::int32_t kPlayerLoadoutAfter = 3;

 protected:
  void onCreate() override;
  void onDescriptionStarted(std::size_t index) override;

 private:
  void giveBotLoadout();
  void givePlayerLoadout();
  WeaponDescription& slot(int index);
};

}  // namespace arena
