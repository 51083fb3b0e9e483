// Bots walk round cover: the grid's paths go round boxes and through gaps
// a body fits, never into a box, and follow the boxes as they change; a bot
// that wants to reach an enemy behind a wall gets there without sticking.

#include <cmath>
#include <vector>

#include "bot_fixture.h"
#include "platform/shooter/nav_grid.h"

namespace arena {
namespace {

using testing::BotTest;

float length(const NavGrid::Path& path, Vec3 from) {
  float total = 0;
  for (const Vec3 p : path) {
    total += std::hypot(p.x - from.x, p.z - from.z);
    from = p;
  }
  return total;
}

// Every leg of the path is a straight walk over open cells.
void expectWalkable(NavGrid& grid, const NavGrid::Path& path, Vec3 from) {
  ASSERT_FALSE(path.empty());
  for (const Vec3 p : path) {
    EXPECT_TRUE(grid.straightWalk(from, p)) << "(" << from.x << ", " << from.z << ") to (" << p.x << ", " << p.z << ")";
    from = p;
  }
}

TEST_F(BotTest, PathsGoRoundAWallAndThroughAGapABodyFits) {
  struct Case {
    const char* name;
    float gap;        // between two wall halves across the way, 0 for one wall
    bool throughGap;  // the path goes through it rather than round the ends
  };
  for (const Case c : {Case{"one wall", 0, false}, Case{"a wide gap", 1.8F, true}, Case{"a narrow gap", 0.6F, false}}) {
    std::vector<GameObject*> made;
    if (c.gap == 0) {
      made.push_back(&box(0, 5, 10, 1, kBoulder));
    } else {
      const float half = 5.0F - c.gap / 2;
      made.push_back(&box(-(c.gap / 2 + half / 2), 5, half, 1, kBoulder));
      made.push_back(&box(c.gap / 2 + half / 2, 5, half, 1, kBoulder));
    }
    frames(1);
    NavGrid& grid = NavGrid::of(engine);
    const Vec3 from{0, 0, 0};
    const Vec3 to{0, 0, 10};
    NavGrid::Path path;
    ASSERT_TRUE(grid.findPath(from, to, path)) << c.name;
    expectWalkable(grid, path, from);
    EXPECT_EQ(path.back(), to) << c.name;
    float widest = 0;
    for (const Vec3 p : path) widest = std::max(widest, std::fabs(p.x));
    if (c.throughGap) {
      EXPECT_LT(length(path, from), 10.5F) << c.name;  // nearly straight
    } else {
      EXPECT_GT(widest, 5.0F) << c.name;  // round an end of the wall
      EXPECT_LT(length(path, from), 17.0F) << c.name;
    }
    for (GameObject* o : made) engine.destroy(*o);
    frames(1);
  }
}

TEST_F(BotTest, AGoalInsideAPenIsNotReachedUntilThePenOpens) {
  box(0, 10, 6, 0.6F, kBoulder);
  box(0, 14, 6, 0.6F, kBoulder);
  box(-3, 12, 0.6F, 4.6F, kBoulder);
  GameObject& door = box(3, 12, 0.6F, 4.6F, kBoulder);
  frames(1);
  const Vec3 from{0, 0, 0};
  const Vec3 inside{0, 0, 12};
  NavGrid::Path path;
  EXPECT_FALSE(NavGrid::of(engine).findPath(from, inside, path));
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(NavGrid::of(engine).open(path.back()));  // as near as it gets, outside

  door.setActive(false);
  frames(1);
  NavGrid& grid = NavGrid::of(engine);
  ASSERT_TRUE(grid.findPath(from, inside, path));
  expectWalkable(grid, path, from);
  EXPECT_GT(path.front().x, 2.0F);  // in by the open side
}

// A bot whose enemy stands behind a long boulder walks round it and fires
// once it sees it; it never stands stuck wanting to move.
TEST_F(BotTest, ABotWalksRoundAWallToItsEnemy) {
  damage = 1;
  box(0, 6, 12, 1, kBoulder);
  Fighter bot = fighter("Bot", 0, 0, 1, 0.2F);
  Fighter enemy = fighter("Enemy", 0, 12, 0);
  run(1);
  EXPECT_EQ(bot.brain->state(), BotBrain::State::Hunt);
  run(10);
  EXPECT_LT(enemy.health.current, enemy.health.maxHealth);
  EXPECT_GT(tally().movingSeconds, 1.0);
  EXPECT_EQ(tally().stuckSeconds, 0.0);
}

// A bot whose body does not move however it walks (held by code) counts
// every second it wanted to move as stuck; penned in, a bot walks to the
// pen's nearest point to its enemy and stands there, wanting nothing more.
TEST_F(BotTest, TheTallyCountsSecondsWantingToMoveWithoutMoving) {
  Fighter held = fighter("Held", 0, 0, 1, 0.5F);
  held.object.requireComponent<Rigidbody>().isKinematic = true;
  fighter("Enemy", 0, 30, 0);
  run(6);
  EXPECT_GT(tally().movingSeconds, 5.0);
  EXPECT_GT(tally().stuckSeconds, 4.0);

  engine.destroy(held.object);
  box(0, 1.5F, 3, 0.4F, kBoulder);
  box(0, -1.5F, 3, 0.4F, kBoulder);
  box(1.5F, 0, 0.4F, 3, kBoulder);
  box(-1.5F, 0, 0.4F, 3, kBoulder);
  Fighter penned = fighter("Penned", 0, 0, 1, 0.5F);
  run(1);
  const double moving = tally().movingSeconds;
  const double stuck = tally().stuckSeconds;
  run(5);
  EXPECT_GT(penned.at().z, 0.3F);  // towards the enemy
  EXPECT_LT(tally().movingSeconds - moving, 0.5);
  EXPECT_EQ(tally().stuckSeconds, stuck);
}

}  // namespace
}  // namespace arena
