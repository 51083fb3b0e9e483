#pragma once
// Shows the equipped pistol, rifle and knife on a character model's holster
// sets each time the model becomes active. It does not watch the store: an
// equip made while the model is up shows at its next activation.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;

class WeaponsController : public Component {
 public:
  std::int32_t PistolAtiva = 0;
  std::int32_t RifleAtiva = 0;
  std::int32_t KnifeAtiva = 0;
  Ref<GameObject> RifleSide;
  Ref<GameObject> PistolSide;
  Ref<GameObject> KnifeSide;

 protected:
  void onEnable() override;
};

}  // namespace arena
