#pragma once
// The lobby's small status widgets: the bar toward the next level under the
// level badge, the player's name (a stand-in until one is chosen), the
// price or fee that turns red, its button greyed, while the coins fall
// short, and the figure's turntable.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class Button;
class GameObject;
class Slider;
class Text;

namespace scenes {

// Fills the bar with the stored experience over what the stored level needs.
class LevelProgress : public Component {
 public:
  Ref<Slider> bar;

 protected:
  void onFrame() override;
};

// A stand-in ("Guest") shown in the name's place while the name is empty.
class ShownName : public Component {
 public:
  Ref<Text> name;
  Ref<GameObject> standIn;

 protected:
  void onFrame() override;
};

// Red price and a greyed button while the stored coins are fewer than `cost`.
// The button still presses: the shop's and the room's own no-money panels answer it.
class Affordable : public Component {
 public:
  Ref<Text> price;
  Ref<Button> button;
  std::int32_t cost = 0;

 protected:
  void onFrame() override;
};

// Turns the lobby's figure to the angle its turntable slider is dragged to.
class PreviewTurn : public Component {
 public:
  Ref<Slider> turn;

 protected:
  void onFrame() override;
};

}  // namespace scenes
}  // namespace arena
