#pragma once
// The fighting characters and the damage number: the player built on the
// arena's "Player" object, the bot templates the room spawners copy, and the
// floating text the body-part hits show. Also the few small components these
// bodies carry (corpse clean-up, drawing a weapon, the number's float-up).

#include <span>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "scenes/catalogue.h"
#include "shop/weapon_figures.h"

namespace arena {

class Animator;
class Engine;
class SphereCollider;
class GameObject;
class Text;

namespace scenes {

// Health of the two kinds of fighter. Bots carry the shop's weapons and fire
// them at full damage, so a gun reads the same numbers in anyone's hand; the
// player outlasts a room of bots by health alone, and at this much a match
// lasts one to three minutes with the kit a player has on reaching the room
// (docs/BALANCE.md). A bot's health is also the shop's time-to-kill target.
inline constexpr float kPlayerHealth = 46000;
inline constexpr float kBotHealth = 240;
// The player's side and the side every room spawner gives its bots.
inline constexpr int kPlayerSide = 0;
inline constexpr int kBotSide = 1;
// A body killed by the player lies this long before it is removed.
inline constexpr double kCorpseSeconds = 5;
// The damage number's clip.
inline constexpr float kDamageTextSeconds = 0.8F;
inline constexpr std::string_view kDamageTextClip = "Rise";

// Fills the arena's "Player" object: character, side 0, health, body, the
// four-slot inventory with the equipped loadout, the input, the model with
// its appearance appliers.
void buildPlayer(GameObject& root);
// Fills a bot copy: character, health, body, the three-slot inventory that
// draws a random loadout, random looks and a brain of the given skill.
void buildBot(GameObject& root, float skill);
// Fills a damage number copy: DamageText, its Text and the clip's Animator.
void buildDamageText(GameObject& root);

// The bot the shop's time to kill is measured against: a bot template's
// health, every shot on the torso.
StandardTarget standardBot();
// A catalogue weapon's true figures in the player's hand against that bot.
WeaponFigures weaponFigures(const catalogue::WeaponItem& item);

// A cosmetic model set: one child per item, named by its code, hidden, each
// tinted with the item's colour.
GameObject& buildCosmeticSet(GameObject& parent, std::string name, std::span<const catalogue::CosmeticItem> items);

// The colour a front end paints a model part with.
class ModelTint : public Component {
 public:
  Color color;
};

// On a bot: when it dies its body stops taking shots and is removed a few
// seconds later, so fallen bots neither pile up nor soak the player's fire.
class Corpse : public Component {
 public:
  double removeAfterSeconds = kCorpseSeconds;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  // The body parts' colliders among its children, as they were at its start.
  void listParts();
  RecycledVector<Ref<SphereCollider>> parts_;
  bool partsListed_ = false;
};

// Takes a weapon slot in hand when the character first runs, so the player
// starts the match armed.
class DrawWeapon : public Component {
 public:
  int slot = 1;

 protected:
  void onStart() override;
};

// Moves the damage number's text up from where it was placed and fades it
// out over its animator's clip.
class RisingNumber : public Component {
 public:
  Ref<Text> text;
  Ref<Animator> animator;  // the clip it follows; none: it stays where placed
  float riseUnits = 48;
  float width = 120;
  float height = 40;

 protected:
  // Shown again (out of the pool): placed anew at its first frame.
  void onEnable() override { shown_.set = false; }
  void onStart() override { place(); }
  void onFrame() override { place(); }

 private:
  void place();
  // Where a showing was put and the length of its clip: a number is put once
  // when it is shown and nothing moves it, or its canvas, while it rises.
  struct Showing {
    Vec3 at;
    float length = 0;
    bool set = false;
  };
  Showing shown_;
};

}  // namespace scenes
}  // namespace arena
