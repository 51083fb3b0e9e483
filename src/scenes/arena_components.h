#pragma once
// The arena's own small components: the camera over the player's shoulder, the HUD counters, the start of the damage numbers and the pause menu.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;
class Health;
class Inventory;
class RoomController;
class Slider;
class Text;
class ThirdPersonInput;

namespace scenes {

// Keeps its object where the player's input puts the camera: behind and
// above the shoulder, turned with the look, pulled in before walls.
class ShoulderCamera : public Component {
 public:
  Ref<ThirdPersonInput> input;

 protected:
  void onStart() override { follow(); }
  void onFrame() override { follow(); }

 private:
  void follow();
};

// The player's health (a number and a bar), the match's kills and coins,
// and the name of the weapon in hand.
class ArenaHud : public Component {
 public:
  Ref<Health> health;
  Ref<RoomController> match;
  Ref<Text> healthText;
  Ref<Text> killsText;
  Ref<Text> coinsText;
  Ref<Text> weaponText;
  Ref<Slider> healthBar;

 protected:
  void onFrame() override;

 private:
  // The numbers the texts show now: a text is formatted again only when its
  // number changes, which most frames it does not.
  struct Shown {
    std::int32_t health = 0;
    std::int32_t kills = 0;
    std::int32_t coins = 0;
    bool set = false;
  };
  Shown shown_;
  Ref<Inventory> inventory_;
};

// The results' title: "DEFEATED" when the player fell, and says so when
// the player quit the match still standing.
class ResultsTitle : public Component {
 public:
  Ref<Text> title;
  Ref<Health> health;

 protected:
  void onEnable() override;
};

// The replay fee's price tag: the match writes the fee as "-" and the number;
// a free room's "-0" gives way to the word "Free".
class FeeTag : public Component {
 public:
  Ref<Text> fee;
  Ref<GameObject> priced;  // the coin and the fee
  Ref<GameObject> freeWord;

 protected:
  void onFrame() override;
};

// The level-up panel names the level just reached.
class LevelUpCaption : public Component {
 public:
  Ref<Text> caption;
  Ref<RoomController> match;

 protected:
  void onEnable() override;
};

// Readies the damage numbers when the arena starts: the canvas is in the
// scene by then and no shot has been fired yet.
class DamageNumbersStart : public Component {
 protected:
  void onStart() override;
};

// Opens the pause panel and holds game time while it is up. It never opens
// over the results, whose level-up pause owns the time scale.
class PauseMenu : public Component {
 public:
  Ref<GameObject> panel;
  Ref<GameObject> results;

  void Open();
  void Resume();

 private:
  float resumeScale_ = 1;
};

}  // namespace scenes
}  // namespace arena
