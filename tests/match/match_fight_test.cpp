// Real fights: shots along rays, body parts, health, deaths and rewards.

#include <cmath>
#include <cstring>

#include "arena_fixture.h"
#include "platform/shooter/third_person_input.h"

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
  // Shots go where the shoulder camera's crosshair points: put it on the bot's chest first.
  auto& aim = player().gameObject().requireComponent<ThirdPersonInput>();
  const Vec3 chest = target.transform().position() + Vec3{0, 1.25F, 0};
  for (int i = 0; i < 20; ++i) {
    const Vec3 to = chest - aim.cameraView().position;
    const float yaw = std::atan2(to.x, to.z) * 57.29578F;
    const float pitch = -std::atan2(to.y, std::hypot(to.x, to.z)) * 57.29578F;
    in.setAxis("Mouse X", (yaw - aim.yaw()) / aim.horizontalTurnSpeed);
    in.setAxis("Mouse Y", -(pitch - aim.pitch()) / aim.verticalTurnSpeed);
    frames(1);
  }
  in.setAxis("Mouse X", 0);
  in.setAxis("Mouse Y", 0);
  in.setMouseButton(0, true);
  for (int i = 0; i < 60 * 5 && target.alive; ++i) frames(1);
  EXPECT_FALSE(target.alive);
  EXPECT_EQ(rc().Kills, 1);
  EXPECT_EQ(rc().Golds, 10);
  EXPECT_TRUE(bot().alive);  // its replacement
}

// The look is kept between frames: a turn in pitch only, in yaw only, or
// none must each give what the turn worked out afresh gives, to the bit, for
// the camera, the aim and the body's facing alike.
TEST_F(ArenaTest, TheLookFollowsEveryTurnOfPitchOrYawAlone) {
  playerInput = true;
  start();
  Input& in = engine.input();
  auto& aim = player().gameObject().requireComponent<ThirdPersonInput>();
  const auto sameBits = [](Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  struct Turn {
    float mouseX, mouseY;
  };
  const Turn turns[] = {{0, 0}, {0, 7.5F}, {0, 7.5F}, {12, 0}, {0, 0}, {-3, -4}, {0, -0.0F}, {5, 0}};
  for (const Turn& t : turns) {
    in.setAxis("Mouse X", t.mouseX);
    in.setAxis("Mouse Y", t.mouseY);
    frames(1);
    const Quat fresh = Quat::euler(aim.pitch(), aim.yaw(), 0);
    EXPECT_TRUE(sameBits(aim.cameraView().rotation, fresh)) << "pitch " << aim.pitch() << " yaw " << aim.yaw();
    const Vec3 look = aim.look(), freshLook = fresh.rotate({0, 0, 1});
    EXPECT_EQ(std::memcmp(&look, &freshLook, sizeof look), 0);
    EXPECT_TRUE(sameBits(player().transform().rotation(), Quat::euler(0, aim.yaw(), 0)));
  }
  EXPECT_NE(aim.pitch(), 0.0F);  // the table turned both ways
  EXPECT_NE(aim.yaw(), 0.0F);
}

TEST_F(ArenaTest, WallsStopShotsAndBodies) {
  playerInput = true;
  start();
  GameObject& wall = engine.createObject("Wall");
  wall.transform().setPosition({0, 1, 10});
  wall.addComponent<BoxCollider>().setSize({4, 2, 1});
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
