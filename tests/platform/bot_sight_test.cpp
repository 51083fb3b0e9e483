// Bots shoot only along a clear line: never into a boulder or an ally, but
// over a crate; and what they see follows the same rays.

#include <vector>

#include "bot_fixture.h"
#include "platform/shooter/bot_sight.h"

namespace arena {
namespace {

using testing::BotTest;

struct LineCase {
  const char* name;
  enum class Between { Nothing, Crate, Boulder, Ally, AllyBeforeABoulder } between;
  bool shoots;
  bool sees;
};

class BotLineTest : public BotTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(BotLineTest, FiresOnlyWhereTheLineIsClear) {
  const LineCase& c = GetParam();
  damage = 1;
  Fighter bot = fighter("Bot", 0, 0, 1, 1.0F);
  bot.brain->moveSpeed = 0;  // it stays behind whatever is in the way
  Fighter enemy = fighter("Enemy", 0, 12, 0);
  std::vector<Fighter> allies;
  switch (c.between) {
    case LineCase::Between::Nothing: break;
    case LineCase::Between::Crate: box(0, 6, 3, 1, kCrate); break;
    case LineCase::Between::Boulder: box(0, 6, 3, 1, kBoulder); break;
    case LineCase::Between::Ally: allies.push_back(fighter("Ally", 0, 5, 1)); break;
    case LineCase::Between::AllyBeforeABoulder:
      allies.push_back(fighter("Ally", 0, 4, 1));
      box(0, 6, 3, 1, kBoulder);
      break;
  }
  Weapon& rifle = bot.weapon(kRifle);
  int shots = 0;
  run(4, [&] {
    if (rifle.lastShotTime() == engine.time().time()) ++shots;
  });
  EXPECT_EQ(shots > 0, c.shoots);
  EXPECT_EQ(tally().shots, shots);
  EXPECT_EQ(tally().shotsClear, shots);
  EXPECT_EQ(bot.brain->seesTarget(), c.sees);
  EXPECT_EQ(bot.brain->target(), &enemy.character);
  // Shots that went off reached the enemy's side: none stopped in the cover.
  if (c.shoots) {
    EXPECT_LT(enemy.health.current, enemy.health.maxHealth);
  }
  for (const Fighter& ally : allies) EXPECT_EQ(ally.health.current, ally.health.maxHealth);
  EXPECT_EQ(tally().hitsOnBots, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BotLineTest,
                         ::testing::Values(LineCase{"Open", LineCase::Between::Nothing, true, true},
                                           LineCase{"OverACrate", LineCase::Between::Crate, true, true},
                                           LineCase{"NotIntoABoulder", LineCase::Between::Boulder, false, false},
                                           LineCase{"NotThroughAnAlly", LineCase::Between::Ally, false, true},
                                           // The ally hides nothing, but the boulder behind it does.
                                           LineCase{"NoSightPastAnAllyIntoABoulder",
                                                    LineCase::Between::AllyBeforeABoulder, false, false}),
                         [](const ::testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

// A crowd of bots on one side round a single enemy: in a real fight they
// stand in each other's lines all the time, and not one shot hits an ally.
TEST_F(BotTest, ACrowdNeverShootsItsOwn) {
  damage = 1;
  std::vector<Fighter> bots;
  for (int i = 0; i < 8; ++i) {
    bots.push_back(fighter("Bot" + std::to_string(i), static_cast<float>(i % 4) * 1.5F - 2.0F,
                           static_cast<float>(i / 4) * 3.0F, 1, 0.1F * static_cast<float>(i)));
  }
  Fighter enemy = fighter("Enemy", 0, 14, 0);
  run(10);
  EXPECT_GT(tally().shots, 50);
  EXPECT_LT(enemy.health.current, enemy.health.maxHealth);
  EXPECT_EQ(tally().hitsOnBots, 0);
  for (const Fighter& bot : bots) EXPECT_EQ(bot.health.current, bot.health.maxHealth) << bot.object.name();
}

// Bots of two sides fight; the tally counts their hits on each other and
// the kills, and a bot of the other side is a fair target.
TEST_F(BotTest, TheTallyCountsHitsAndKillsOnBots) {
  damage = 30;
  Fighter red = fighter("Red", 0, 0, 0, 1.0F, 100);
  Fighter blue = fighter("Blue", 0, 8, 1, 1.0F, 100);
  run(10);
  EXPECT_TRUE(!red.character.alive || !blue.character.alive);
  EXPECT_GE(tally().hitsOnBots, 4);  // 100 health at 30 a hit
  EXPECT_EQ(tally().killsByBots, 1);
  EXPECT_GE(tally().shots, tally().hitsOnBots);
}

}  // namespace
}  // namespace arena
