// Spawning the player and the bots, and the bots' random looks.

#include <set>

#include "arena_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

TEST_F(EngineTest, RandomLookNeverPicksTheLastCountedChild) {
  std::set<int> picked;
  // With four looks in play and even draws, 200 rounds leave practically no chance of missing one,
  // so the exact set compared at the end is stable.
  for (int round = 0; round < 200; ++round) {
    GameObject& looks = make("Looks");
    // All start switched off, so whichever child is active after the frame is the one that was
    // picked.
    for (int i = 0; i < 5; ++i) make("Look" + std::to_string(i), &looks).setActive(false);
    looks.addComponent<AI_Random>().Componentes = 5;
    frames(1);
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
      if (looks.child(i).activeSelf()) {
        picked.insert(i);
        ++shown;
      }
    }
    ASSERT_EQ(shown, 1);
    engine.destroy(looks);
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(EngineTest, TwoCountedChildrenAlwaysGiveTheFirst) {
  GameObject& looks = make("Looks");
  for (int i = 0; i < 2; ++i) make("Look", &looks).setActive(false);
  // The last counted child is left out of the draw, so a count of 2 leaves only index 0.
  looks.addComponent<AI_Random>().Componentes = 2;
  frames(1);
  EXPECT_TRUE(looks.child(0).activeSelf());
  EXPECT_FALSE(looks.child(1).activeSelf());
}

TEST_F(EngineTest, ThePlayerGoesToOneOfItsSpawnPointsKeepingItsRotation) {
  GameObject& player = make("Player");
  player.transform().setEulerAngles({0, 45, 0});
  GameObject& point = make("P");
  point.transform().setPosition({3, 0, -7});
  // The point's yaw of 180 differs from the player's 45, so a copied rotation would show.
  point.transform().setEulerAngles({0, 180, 0});
  auto& spawn = add<SpawnPlayer>("Spawn");
  spawn.Player = player;
  spawn.SpawnPoint = {point};
  frames(1);
  EXPECT_EQ(player.transform().position(), (Vec3{3, 0, -7}));
  EXPECT_NEAR(player.transform().eulerAngles().y, 45.0F, 1e-3F);
}

TEST_F(EngineTest, ASpawnerWithOnePointAlwaysSpawnsThereAndEachBotDrawsItsOwnLook) {
  auto bot = std::make_shared<Template>(Template{"Bot", [](GameObject& root) {
    testing::buildFighter(root, true, 1);
    GameObject& looks = root.createChild("Looks");
    for (int i = 0; i < 9; ++i) looks.createChild("Look").setActive(false);
    // Counting 10 over nine children keeps all of them in the draw: indices 0 to 8 can come up,
    // and the excluded 9 has no child.
    looks.addComponent<AI_Random>().Componentes = 10;
  }});
  GameObject& point = make("Point");
  point.transform().setPosition({5, 0, 5});
  auto& spawner = add<SpawnBots>("Spawner");
  spawner.Bot = bot;
  spawner.SpawnPoints = {point};
  spawner.SideN = 3;
  frames(2);
  std::set<int> looks;
  for (int i = 0; i < 30; ++i) {
    GameObject& copy = *spawner.BotSpawned;
    EXPECT_EQ(copy.transform().position(), (Vec3{5, 0, 5}));
    EXPECT_EQ(copy.requireComponent<Actor>().side(), 3);
    // The bot's SpawnPoint refers to the spawner itself, not to the point it was placed at.
    EXPECT_EQ(copy.requireComponent<ArenaCharacter>().SpawnPoint.get(), &spawner);
    GameObject& set = *copy.findChild("Looks");
    for (int k = 0; k < 9; ++k) {
      if (set.child(k).activeSelf()) looks.insert(k);
    }
    // The current bot is checked before the next is spawned, so the 30 passes start with the
    // spawner's own first bot.
    spawner.Spawn();
    frames(1);
  }
  // Thirty even draws from nine looks would show three or fewer about 4 times in 10^13.
  EXPECT_GT(looks.size(), 3U);  // independent draws, not one look for all
}

TEST_F(EngineTest, ASpawnerWithoutPointsIsASceneLayoutError) {
  auto& spawner = add<SpawnBots>("Spawner");
  spawner.Bot = std::make_shared<Template>(Template{"Bot", {}});
  frames(1);
  // Asserted, not expected, because the next line reads the first error.
  ASSERT_EQ(errors().size(), 1U);
  EXPECT_NE(errors()[0].find("spawn point index 0"), std::string::npos) << errors()[0];
}

}  // namespace
}  // namespace arena
