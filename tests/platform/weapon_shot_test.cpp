// A weapon keeps its last shot and when it went off, for the tracers.

#include <gtest/gtest.h>

#include "platform/physics/colliders.h"
#include "platform/shooter/body_part.h"
#include "platform/shooter/character.h"
#include "platform/shooter/weapon.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

class WeaponShotTest : public testing::EngineTest {
 protected:
  WeaponShotTest() {
    weapon.spreadDegrees = 0;
    weapon.fireInterval = 0.25F;
    target.transform().setPosition({0, 0, 10});
    target.addComponent<BoxCollider>();
    target.addComponent<BodyPartHealth>();
    frames(1);
  }
  Character& shooter = add<Character>("Shooter");
  Weapon& weapon = add<Weapon>("Gun");
  GameObject& target = make("Target");
};

TEST_F(WeaponShotTest, RecordsEachShotThatWentOffAndNothingElse) {
  EXPECT_FALSE(weapon.lastShot().fired);

  const double firedAt = engine.time().time();
  const ShotResult hit = weapon.fire(shooter, {0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit.fired);
  EXPECT_TRUE(weapon.lastShot().hitBody);
  EXPECT_NEAR(weapon.lastShot().to.z, 9.5F, 0.01F);  // the target box's near face
  EXPECT_DOUBLE_EQ(weapon.lastShotTime(), firedAt);

  // Too soon: no shot, and the record still holds the hit.
  frames(1);
  EXPECT_FALSE(weapon.fire(shooter, {0, 0, 0}, {1, 0, 0}).fired);
  EXPECT_TRUE(weapon.lastShot().hitBody);
  EXPECT_DOUBLE_EQ(weapon.lastShotTime(), firedAt);

  // Once ready, a miss replaces it and runs the full range.
  advance(0.3);
  ASSERT_TRUE(weapon.fire(shooter, {0, 0, 0}, {1, 0, 0}).fired);
  EXPECT_FALSE(weapon.lastShot().hitBody);
  EXPECT_NEAR(weapon.lastShot().to.x, weapon.range, 0.01F);
  EXPECT_GT(weapon.lastShotTime(), firedAt);

  // A fallen shooter fires nothing.
  const double missedAt = weapon.lastShotTime();
  advance(0.3);
  shooter.alive = false;
  EXPECT_FALSE(weapon.fire(shooter, {0, 0, 0}, {0, 0, 1}).fired);
  EXPECT_DOUBLE_EQ(weapon.lastShotTime(), missedAt);
}

}  // namespace
}  // namespace arena
