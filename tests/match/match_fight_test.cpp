// Real fights: shots along rays, body parts, health, deaths and rewards.

#include "arena_fixture.h"

namespace arena {
namespace {

using testing::ArenaTest;

TEST_F(ArenaTest, ABotKillsAStandingPlayer) {
  botsFight = true;
  start();
  for (int i = 0; i < 60 * 20 && player().alive; ++i) frames(1);
  EXPECT_FALSE(player().alive);
  EXPECT_TRUE(rc().DeadPanel->activeSelf());
  frames(1);
  const BotBrain& brain = bot().gameObject().requireComponent<BotBrain>();
  EXPECT_EQ(brain.state(), BotBrain::State::Idle);  // nobody left to fight
  EXPECT_EQ(brain.reason(), "no enemy in sight");
}

TEST_F(ArenaTest, APlayerShootingThroughTheInputStateKillsABot) {
  playerInput = true;
  start();
  ArenaCharacter& target = bot();
  Input& in = engine.input();
  in.setKey('1', true);  // the rifle
  frames(1);
  in.setKey('1', false);
  in.setMouseButton(0, true);
  for (int i = 0; i < 60 * 5 && target.alive; ++i) frames(1);
  EXPECT_FALSE(target.alive);
  EXPECT_EQ(rc().Kills, 1);
  EXPECT_EQ(rc().Golds, 10);
  EXPECT_TRUE(bot().alive);  // its replacement
}

TEST_F(ArenaTest, WallsStopShotsAndBodies) {
  playerInput = true;
  start();
  GameObject& wall = engine.createObject("Wall");
  wall.transform().setPosition({0, 1, 10});
  wall.addComponent<BoxCollider>().size = {4, 2, 1};
  Input& in = engine.input();
  in.setKey('1', true);
  frames(1);
  in.setKey('1', false);
  in.setMouseButton(0, true);
  advance(2);
  EXPECT_FLOAT_EQ(bot().gameObject().requireComponent<Health>().current, 100);
  in.setMouseButton(0, false);
  in.setKey(keys::kW, true);
  advance(3);
  EXPECT_LT(player().transform().position().z, 10.0F - 0.5F);  // stopped at the wall's face
  EXPECT_GT(player().transform().position().z, 9.0F);
}

}  // namespace
}  // namespace arena
