// Bots look round through the physics grid: the nearest living enemy in
// range and the nearest few are exactly what a look at every character in
// turn finds. Ties go to the character enabled first,
// and sides, deaths, moves across cells, sides added or changed late and
// characters switched off or destroyed all count at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/spatial_grid.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/bot_sight.h"
#include "platform/shooter/character.h"
#include "support/engine_fixture.h"
#include "support/grid_scatter.h"

namespace arena {
namespace {

class BotTargetTest : public testing::EngineTest, protected testing::GridScatter {
 protected:
  BotTargetTest() : GridScatter(1234) {}
  Vec3 somewhere(float span) { return {coordinate(span), pick(4) == 0 ? uniform(0, 3) : 0, coordinate(span)}; }

  // A character, with a side unless `side` is empty; bots get a brain (no
  // body or weapon, so they stand still and never shoot).
  Character& addCharacter(Vec3 at, std::optional<int> side, bool bot, GameObject* parent = nullptr) {
    GameObject& o = make("Character" + std::to_string(characters_.size()), parent);
    o.transform().setPosition(at);
    auto& c = o.addComponent<Character>();
    if (side) o.addComponent<Actor>().setSide(*side);
    if (bot) {
      auto& brain = o.addComponent<BotBrain>();
      brain.sightRange = pick(4) == 0 ? uniform(2, 20) : 60;
      brains_.push_back(&brain);
    }
    characters_.push_back(&c);
    return c;
  }
  std::optional<int> anySide() { return pick(5) == 0 ? std::nullopt : std::optional<int>(pick(3)); }
  Character& anyCharacter() {
    return *characters_[static_cast<std::size_t>(pick(static_cast<int>(characters_.size())))];
  }

  // The nearest living character of another side in sight, every character
  // looked at in turn.
  Character* scanned(const BotBrain& brain) {
    const GameObject& me = brain.gameObject();
    const Actor* mine = me.getComponent<Actor>();
    const Vec3 here = me.transform().position();
    Character* best = nullptr;
    float bestDistance = brain.sightRange;
    for (Component* c : Character::all(engine)) {
      auto* other = static_cast<Character*>(c);
      if (!other->alive || &other->gameObject() == &me) continue;
      const Actor* theirs = other->gameObject().getComponent<Actor>();
      if (mine != nullptr && theirs != nullptr && mine->side() == theirs->side()) continue;
      const float d = (other->transform().position() - here).length();
      if (d < bestDistance) {
        bestDistance = d;
        best = other;
      }
    }
    return best;
  }

  // How far a bot's nearest few living enemies in range stand, nearest
  // first, every character looked at in turn.
  std::vector<float> scannedNearest(const BotBrain& brain, std::size_t few) {
    const Character& me = brain.gameObject().requireComponent<Character>();
    const Vec3 here = brain.transform().position();
    std::vector<float> found;
    for (Component* c : Character::all(engine)) {
      auto* other = static_cast<Character*>(c);
      const float d = (other->transform().position() - here).length();
      if (other->alive && other != &me && enemies(me, *other) && d < brain.sightRange) found.push_back(d);
    }
    std::sort(found.begin(), found.end());
    if (found.size() > few) found.resize(few);
    return found;
  }

  // Lets every bot look round again, then checks what each one's searches
  // find; returns how many bots have an enemy in range.
  int expectTargetsAsScanned(const std::string& when) {
    advance(0.25);
    int found = 0;
    for (const BotBrain* brain : brains_) {
      // A fallen or switched-off bot no longer looks for anyone.
      if (!brain->isActiveAndEnabled() || !brain->gameObject().requireComponent<Character>().alive) continue;
      const Character& me = brain->gameObject().requireComponent<Character>();
      const Vec3 here = brain->transform().position();
      Character* nearest = Character::nearest(engine, here, brain->sightRange, [&](const Character& other) {
        return &other != &me && enemies(me, other);
      });
      EXPECT_EQ(nearest, scanned(*brain)) << when << ", " << brain->gameObject().name();
      std::array<Character*, 4> few{};
      const std::size_t n = Character::nearestFew(
          engine, here, brain->sightRange, [&](const Character& other) { return &other != &me && enemies(me, other); },
          few);
      std::vector<float> distances;
      for (std::size_t i = 0; i < n; ++i) distances.push_back((few[i]->transform().position() - here).length());
      EXPECT_EQ(distances, scannedNearest(*brain, few.size())) << when << ", " << brain->gameObject().name();
      // Passing allies unasked beyond a few metres finds the same enemies, in the same order.
      std::array<Character*, 4> passing{};
      const std::size_t m = Character::nearestFew(
          engine, here, brain->sightRange, [&](const Character& other) { return &other != &me && enemies(me, other); },
          passing, 1.0F, mySide(me));
      EXPECT_EQ(std::vector<Character*>(passing.begin(), passing.begin() + static_cast<std::ptrdiff_t>(m)),
                std::vector<Character*>(few.begin(), few.begin() + static_cast<std::ptrdiff_t>(n)))
          << when << ", " << brain->gameObject().name();
      // With nothing to hide behind, a bot's target is an enemy in range that it sees.
      if (const Character* target = brain->target()) {
        EXPECT_TRUE(enemies(me, *target) && brain->seesTarget()) << when;
      }
      found += nearest != nullptr ? 1 : 0;
    }
    return found;
  }

  static std::optional<int> mySide(const Character& me) {
    return me.actor() != nullptr ? std::optional<int>(me.actor()->side()) : std::nullopt;
  }

  std::vector<Character*> characters_;
  std::vector<BotBrain*> brains_;
};

TEST_F(BotTargetTest, BotsPickWhatAScanOfEveryCharacterPicks) {
  for (int i = 0; i < 160; ++i) addCharacter(somewhere(40), anySide(), pick(3) != 0);
  // Enemies exactly as far from a bot on either side, or exactly at its sight range.
  Character& judge = addCharacter({100, 0, 100}, 0, true);
  judge.gameObject().requireComponent<BotBrain>().sightRange = 8;
  Character& left = addCharacter({97, 0, 100}, 1, false);
  addCharacter({103, 0, 100}, 1, false);
  addCharacter({100, 0, 108}, 2, false);
  // Characters carried by a parent that moves.
  GameObject& cart = make("Cart");
  for (int i = 0; i < 6; ++i) addCharacter(somewhere(3), anySide(), true, &cart);
  frames(1);

  EXPECT_GT(expectTargetsAsScanned("as placed"), 50);  // most bots have someone to fight
  EXPECT_EQ(Character::nearest(engine, judge.transform().position(), 8,
                               [&](const Character& other) { return enemies(judge, other); }),
            &left);

  using Change = std::function<void()>;
  const std::vector<std::pair<std::string, Change>> changes{
      {"the first of two equally near enemies switched off and on",
       [&] {
         left.gameObject().setActive(false);
         left.gameObject().setActive(true);  // now enabled after its twin
       }},
      {"characters moved across cells",
       [&] {
         for (int i = 0; i < 60; ++i) {
           Transform& t = anyCharacter().transform();
           t.setPosition(t.position() + somewhere(12));
         }
         cart.transform().setPosition({-30, 0, 25});
       }},
      {"the cart turned", [&] { cart.transform().setRotation(Quat::euler(0, 130, 0)); }},
      {"characters killed",
       [&] {
         for (int i = 0; i < 40; ++i) anyCharacter().alive = false;
       }},
      {"sides changed and added late",
       [&] {
         for (int i = 0; i < 30; ++i) {
           Character& c = anyCharacter();
           if (auto* a = c.gameObject().getComponent<Actor>()) {
             a->setSide(pick(3));
           } else if (c.gameObject().getComponent<BotBrain>() == nullptr) {
             c.gameObject().addComponent<Actor>().setSide(pick(3));
           }
         }
       }},
      {"characters switched off",
       [&] {
         for (int i = 0; i < 20; ++i) anyCharacter().setEnabled(false);
         for (int i = 0; i < 10; ++i) anyCharacter().gameObject().setActive(false);
       }},
      {"characters destroyed",
       [&] {
         for (int i = 0; i < 20; ++i) {
           Character& gone = anyCharacter();
           if (&gone.gameObject() == &judge.gameObject()) continue;
           if (auto* brain = gone.gameObject().getComponent<BotBrain>()) std::erase(brains_, brain);
           std::erase(characters_, &gone);
           engine.destroy(gone.gameObject());
         }
       }},
      {"characters revived and switched back on",
       [&] {
         for (Character* c : characters_) {
           c->alive = true;
           c->setEnabled(true);
           c->gameObject().setActive(true);
         }
       }},
  };
  for (const auto& [name, change] : changes) {
    change();
    expectTargetsAsScanned(name);
  }
}

}  // namespace
}  // namespace arena
