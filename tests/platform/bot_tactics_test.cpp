// How bots fight: cover taken and held with a line to the enemy, a fall
// back when hurt, the weapon that suits the range, the reaction time on
// every new sight, and turning on whoever hits them; each as the skill
// allows, so clumsy bots do none of the cleverer things.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "bot_fixture.h"
#include "platform/shooter/cover_map.h"

namespace arena {
namespace {

using testing::BotTest;

using State = BotBrain::State;

class BotTacticsTest : public BotTest {
 protected:
  // Share of the frames in `seconds` the bot stood hidden from its enemy by
  // a box; `tookCover` is set when it took or held cover meanwhile.
  double hiddenShare(const Fighter& bot, const Fighter& enemy, double seconds, bool& tookCover) {
    int frames = 0;
    int hidden = 0;
    run(seconds, [&] {
      ++frames;
      if (CoverMap::hidden(engine, bot.at(), enemy.character)) ++hidden;
      const State s = bot.brain->state();
      tookCover = tookCover || s == State::TakeCover || s == State::HoldCover;
    });
    return static_cast<double>(hidden) / frames;
  }
};

TEST_F(BotTacticsTest, SkilledBotsHoldCoverAndPeekOutToShoot) {
  for (const float skill : {0.2F, 0.7F}) {
    SCOPED_TRACE("skill " + std::to_string(skill));
    damage = 1;
    GameObject& container = box(3, 2, 2, 2, kBoulder);
    Fighter bot = fighter("Bot", 0, 0, 1, skill);
    Fighter enemy = fighter("Enemy", 1, 11, 0);  // within the rifle's good range of the cover
    bool tookCover = false;
    const double share = hiddenShare(bot, enemy, 8, tookCover);
    if (skill >= BotSkill::kTakesCover) {
      EXPECT_TRUE(tookCover);
      EXPECT_GT(share, 0.08);  // hidden part of the time (a duck is short)...
      EXPECT_LT(share, 0.9);
    } else {
      EXPECT_FALSE(tookCover);
      EXPECT_EQ(share, 0.0);
    }
    EXPECT_LT(enemy.health.current, enemy.health.maxHealth);  // ...and shooting the rest
    for (GameObject* o : {&container, &bot.object, &enemy.object}) engine.destroy(*o);
    frames(1);
  }
}

// Two bots spawned on one spot beside a container with two good corners
// part, and hold one corner each.
TEST_F(BotTacticsTest, TwoBotsNeverCrouchOnOneSpot) {
  damage = 1;
  box(3, 2, 2, 2, kBoulder);
  Fighter a = fighter("A", 0, 0, 1, 0.7F);
  Fighter b = fighter("B", 0, 0, 1, 0.7F);
  fighter("Enemy", 3, 11, 0);  // straight beyond the container: it can be seen past either corner
  float nearest = 1e9F;
  run(8, [&] {
    const Vec3 d = a.at() - b.at();
    if (engine.time().time() > 2) nearest = std::min(nearest, std::hypot(d.x, d.z));
  });
  EXPECT_EQ(a.brain->state(), State::HoldCover);
  EXPECT_EQ(b.brain->state(), State::HoldCover);
  EXPECT_GT(nearest, 0.5F);
}

// The claim behind that: a spot one bot holds is passed over by the others
// until the claim runs out.
TEST_F(BotTacticsTest, AClaimedSpotIsLeftToItsHolderUntilTheClaimLapses) {
  box(3, 2, 2, 2, kBoulder);
  Fighter bot = fighter("Bot", 0, 0, 1);
  Fighter enemy = fighter("Enemy", 3, 11, 0);
  frames(1);
  CoverMap& map = CoverMap::of(engine);
  const double now = engine.time().time();
  const CoverMap::Want want{1, now, bot.at(), &enemy.character, 10, true};
  const CoverMap::Choice first = map.find(engine, want);
  ASSERT_GE(first.spot, 0);
  map.claim(2, first.spot, first.peek, now, now + 1);
  const CoverMap::Choice second = map.find(engine, want);
  ASSERT_GE(second.spot, 0);
  EXPECT_NE(second.spot, first.spot);
  EXPECT_EQ(map.find(engine, CoverMap::Want{2, now, bot.at(), &enemy.character, 10, true}).spot,
            first.spot);  // its holder still finds it
  EXPECT_EQ(map.find(engine, CoverMap::Want{1, now + 1.5, bot.at(), &enemy.character, 10, true}).spot,
            first.spot);  // lapsed
}

// A long match numbers every bot it spawns afresh: the claims of the fallen
// must go once they lapse, or every search for cover reads them all.
TEST_F(BotTacticsTest, LapsedClaimsOfFallenBotsAreLetGo) {
  box(3, 2, 2, 2, kBoulder);
  Fighter bot = fighter("Bot", 0, 0, 1);
  Fighter enemy = fighter("Enemy", 3, 11, 0);
  frames(1);
  CoverMap& map = CoverMap::of(engine);
  const CoverMap::Choice spot = map.find(engine, CoverMap::Want{1, 0, bot.at(), &enemy.character, 10, true});
  ASSERT_GE(spot.spot, 0);
  // Room for three bots' claims, as a room makes for its bots standing and lying.
  CoverMap::roomForClaims(engine, 3);
  const std::size_t room = map.claimRoom();
  EXPECT_GE(room, 3U);
  for (int fallen = 10; fallen < 1010; ++fallen) {
    const double now = fallen * 0.5;
    map.claim(fallen, spot.spot, spot.peek, now, now + 1);
  }
  EXPECT_LE(map.claimCount(), 3U);
  EXPECT_EQ(map.claimRoom(), room);  // never grown in play
  // The latest claim still holds the spot against another bot.
  EXPECT_NE(map.find(engine, CoverMap::Want{1, 1009 * 0.5, bot.at(), &enemy.character, 10, true}).spot, spot.spot);
}

TEST_F(BotTacticsTest, HurtBotsFallBackOutOfSight) {
  struct Case {
    const char* name;
    float skill;
    float health;  // of 100
    bool fallsBack;
  };
  for (const Case c : {Case{"hurt and skilled", 0.8F, 20, true}, Case{"healthy", 0.8F, 100, false},
                       Case{"hurt and clumsy", 0.3F, 20, false}}) {
    SCOPED_TRACE(c.name);
    GameObject& container = box(-3, 3, 2, 2, kBoulder);
    Fighter bot = fighter("Bot", 0, 0, 1, c.skill, 100);
    bot.health.current = c.health;
    Fighter enemy = fighter("Enemy", 0, 10, 0);
    bool retreated = false;
    run(3, [&] { retreated = retreated || bot.brain->state() == State::Retreat; });
    EXPECT_EQ(retreated, c.fallsBack);
    if (c.fallsBack) {
      EXPECT_EQ(bot.brain->reason(), "hurt: falling back to cover");
      EXPECT_TRUE(CoverMap::hidden(engine, bot.at(), enemy.character));
      EXPECT_GT((bot.at() - enemy.at()).length(), 9.0F);  // no nearer than it was, but for a step
      // Left alone in hiding, it comes back out to fight, and falls back again once seen.
      bool backIn = false;
      bool again = false;
      run(8, [&] {
        backIn = backIn || bot.brain->state() != State::Retreat;
        again = again || (backIn && bot.brain->state() == State::Retreat);
      });
      EXPECT_TRUE(backIn);
      EXPECT_TRUE(again);
    }
    for (GameObject* o : {&container, &bot.object, &enemy.object}) engine.destroy(*o);
    frames(1);
  }
}

TEST_F(BotTacticsTest, BotsTakeTheWeaponThatSuitsTheRange) {
  struct Case {
    const char* name;
    float skill;
    float distance;
    int slot;
  };
  for (const Case c : {Case{"knife at arm's length", 0.6F, 1.0F, kKnife}, Case{"rifle in the middle", 0.6F, 12, kRifle},
                       Case{"pistol beyond the rifle's range", 0.6F, 50, kPistol},
                       Case{"a clumsy bot keeps its rifle", 0.2F, 1.0F, kRifle}}) {
    SCOPED_TRACE(c.name);
    damage = 1;
    Fighter bot = fighter("Bot", 0, 0, 1, c.skill);
    bot.brain->moveSpeed = 0;
    bot.weapon(kPistol).range = 60;  // outranges the rifle
    bot.weapon(kKnife).damage = 6;   // at reach, worth more than the rifle
    Fighter enemy = fighter("Enemy", 0, c.distance, 0);
    run(1.5);
    EXPECT_EQ(bot.inventory.heldSlot(), c.slot);
    EXPECT_GT(tally().shots, 0);
    for (GameObject* o : {&bot.object, &enemy.object}) engine.destroy(*o);
    frames(1);
  }
}

// The bot keeps the weapon in hand between frames: whoever changes the slot
// held, or takes the weapon's object away, changes what it fires next.
TEST_F(BotTacticsTest, BotsFireWhatIsInHandAfterItChanges) {
  Fighter bot = fighter("Bot", 0, 0, 1, 0.2F);  // too clumsy to switch weapons itself
  bot.brain->moveSpeed = 0;
  fighter("Enemy", 0, 10, 0);
  const Weapon& pistol = bot.weapon(kPistol);
  const Weapon& rifle = bot.weapon(kRifle);
  run(2);
  ASSERT_GT(rifle.lastShotTime(), 0);
  ASSERT_LT(pistol.lastShotTime(), 0);

  bot.inventory.equip(kPistol);
  double since = engine.time().time();
  run(2);
  EXPECT_GT(pistol.lastShotTime(), since);
  EXPECT_LE(rifle.lastShotTime(), since);

  // In hand and gone: it holds its fire, and fires again once it takes another.
  bot.inventory.equip(kRifle);
  run(0.5);
  engine.destroy(bot.inventory.weapons[kRifle].rightHandItem.require());
  frames(1);
  const auto shots = tally().shots;
  run(2);
  EXPECT_EQ(tally().shots, shots);
  since = engine.time().time();
  bot.inventory.equip(kPistol);
  run(2);
  EXPECT_GT(pistol.lastShotTime(), since);
  EXPECT_GT(tally().shots, shots);
}

// Skill shows in the aim: at 15 m a sharp bot lands far more of its shots
// than a clumsy one.
TEST_F(BotTacticsTest, SharpBotsLandMoreOfTheirShots) {
  damage = 1;
  auto landed = [&](float skill) {
    Fighter bot = fighter("Bot", 0, 0, 1, skill);
    bot.brain->moveSpeed = 0;
    Fighter enemy = fighter("Enemy", 0, 15, 0);
    const auto shotsBefore = tally().shots;
    run(8);
    const double hits = enemy.health.maxHealth - enemy.health.current;
    const auto shots = tally().shots - shotsBefore;
    for (GameObject* o : {&bot.object, &enemy.object}) engine.destroy(*o);
    frames(1);
    return shots > 0 ? hits / static_cast<double>(shots) : 0.0;
  };
  const double clumsy = landed(0.0F);
  const double sharp = landed(1.0F);
  EXPECT_GT(clumsy, 0.0);
  EXPECT_GT(sharp, 2 * clumsy);
}

// A door (a boulder switched on and off) between a bot that stands still
// and its enemy: after every opening the first shot waits for the
// reaction; a third of it when the door was shut only a moment.
TEST_F(BotTacticsTest, EveryNewSightTakesTheReactionTime) {
  for (const float skill : {0.0F, 1.0F}) {
    SCOPED_TRACE("skill " + std::to_string(skill));
    GameObject& door = box(0, 5, 3, 1, kBoulder);
    Fighter bot = fighter("Bot", 0, 0, 1, skill);
    bot.brain->moveSpeed = 0;
    Fighter enemy = fighter("Enemy", 0, 10, 0);
    const BotSkill table = BotSkill::at(skill);
    const Weapon& rifle = bot.weapon(kRifle);
    struct Opening {
      double shutSeconds;
      double reaction;
    };
    for (const Opening o : {Opening{2, table.reactionSeconds}, Opening{2, table.reactionSeconds},
                            Opening{0.5, table.reactionSeconds / 3}}) {
      SCOPED_TRACE("shut " + std::to_string(o.shutSeconds) + " s");
      run(o.shutSeconds);
      EXPECT_FALSE(bot.brain->seesTarget());
      door.setActive(false);
      const double opened = engine.time().time();
      std::optional<double> first;
      run(table.reactionSeconds + table.thinkSeconds + 0.5, [&] {
        if (!first && rifle.lastShotTime() > opened) first = rifle.lastShotTime();
      });
      ASSERT_TRUE(first);
      EXPECT_GE(*first - opened, o.reaction);
      EXPECT_LE(*first - opened, o.reaction + table.thinkSeconds + 0.1);
      door.setActive(true);
    }
    for (GameObject* o : {&door, &bot.object, &enemy.object}) engine.destroy(*o);
    frames(1);
  }
}

TEST_F(BotTacticsTest, BotsTurnOnWhoeverHitsThem) {
  Fighter bot = fighter("Bot", 0, 0, 1, 0.5F);
  bot.brain->moveSpeed = 0;
  Fighter nearer = fighter("Nearer", 0, 8, 0);
  Fighter behind = fighter("Behind", 0, -14, 0);
  run(1);
  EXPECT_EQ(bot.brain->target(), &nearer.character);
  Weapon& gun = behind.weapon(kRifle);
  gun.spreadDegrees = 0;
  run(1, [&] { gun.fire(behind.character, behind.at() + Vec3{0, 1.5F, 0}, bot.at() + Vec3{0, 0.2F, 0} - behind.at()); });
  EXPECT_EQ(bot.brain->target(), &behind.character);
  EXPECT_TRUE(logged("bot 1: turns on Behind (hit by it)"));
}

}  // namespace
}  // namespace arena
