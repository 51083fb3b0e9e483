#pragma once
// Small maps for bot behaviour: boxes on an open floor and fighters built as
// the game builds them (a body that walks, chest and head spheres that take
// hits, a pistol, a rifle and a knife), with or without a brain.

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/body_part.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/bot_tally.h"
#include "platform/shooter/character.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"
#include "support/engine_fixture.h"

namespace arena::testing {

class BotTest : public EngineTest {
 protected:
  static constexpr int kPistol = 0;
  static constexpr int kRifle = 1;
  static constexpr int kKnife = 2;
  static constexpr float kCrate = 1.2F;    // shots at head height pass over
  static constexpr float kBoulder = 2.6F;  // stops shots and hides a body

  // A box standing on the floor, centred at (x, z).
  GameObject& box(float x, float z, float width, float depth, float height) {
    GameObject& o = make("Box" + std::to_string(boxes_++));
    o.transform().setPosition({x, height / 2, z});
    o.addComponent<BoxCollider>().setSize({width, height, depth});
    return o;
  }

  struct Fighter {
    GameObject& object;
    Character& character;
    Health& health;
    Inventory& inventory;
    BotBrain* brain;
    Vec3 at() const { return object.transform().position(); }
    Weapon& weapon(int slot) const {
      return inventory.weapons[static_cast<std::size_t>(slot)].rightHandItem->requireComponent<Weapon>();
    }
  };

  // A fighter of `side` at (x, z); a bot when `skill` is given. Its guns do
  // no harm unless `damage` says otherwise, so a test sees shots, not deaths.
  Fighter fighter(std::string name, float x, float z, int side, std::optional<float> skill = std::nullopt,
                  float health = 1e6F) {
    GameObject& o = make(std::move(name));
    o.transform().setPosition({x, 0, z});
    auto& character = o.addComponent<Character>();
    o.addComponent<Actor>().setSide(side);
    auto& hp = o.addComponent<Health>();
    hp.maxHealth = health;
    hp.current = health;
    o.addComponent<Rigidbody>();
    for (const auto& [part, height, radius] : {std::tuple{"Torso", 1.25F, 0.4F}, std::tuple{"Head", 1.85F, 0.2F}}) {
      GameObject& p = make(part, &o);
      p.transform().setLocalPosition({0, height, 0});
      p.addComponent<SphereCollider>().setRadius(radius);
      p.addComponent<BodyPartHealth>();
    }
    auto& inventory = o.addComponent<Inventory>();
    for (const auto& [slot, range, interval, spread, melee] :
         {std::tuple{"Pistol", 30.0F, 0.4F, 2.0F, false}, std::tuple{"Rifle", 40.0F, 0.15F, 3.0F, false},
          std::tuple{"Knife", 1.6F, 0.5F, 0.0F, true}}) {
      GameObject& hand = make(slot, &o);
      auto& w = hand.addComponent<Weapon>();
      w.damage = damage;
      w.range = range;
      w.fireInterval = interval;
      w.spreadDegrees = spread;
      w.melee = melee;
      inventory.weapons.push_back({slot, hand, {}, {}});
    }
    BotBrain* brain = nullptr;
    if (skill) {
      brain = &o.addComponent<BotBrain>();
      brain->skill = *skill;
    }
    return {o, character, hp, inventory, brain};
  }

  BotTally& tally() { return BotTally::of(engine); }

  // Runs frames for `seconds`, calling `each` after every frame.
  template <class Each>
  void run(double seconds, Each&& each) {
    const double until = engine.time().time() + seconds;
    while (engine.time().time() < until) {
      frames(1);
      each();
    }
  }
  void run(double seconds) {
    run(seconds, [] {});
  }

  float damage = 0;  // what the next fighters' weapons do per shot

 private:
  int boxes_ = 0;
};

}  // namespace arena::testing
