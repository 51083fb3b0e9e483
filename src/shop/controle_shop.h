#pragma once
// Keeps the use controls and in-use markers of the helmet entries it lists,
// so that equipping one helmet changes every listed marker at once.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class ShopSkin_B;

class ControleShop : public Component {
 public:
  std::vector<Ref<ShopSkin_B>> Details;
  std::string SKIN_TYPE;  // store key of the category's code: "HELMET"

  // Sets the listed entries' markers again from the store.
  void Uso();

 protected:
  // Links every listed entry to this controller, then sets the markers.
  void onEnable() override;
};

}  // namespace arena
