// The shop's figures against a real engine: a held trigger at the 60 Hz
// frame step fires at the figure's rate, and drops a real bot copy in the
// figure's time.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/character.h"
#include "platform/shooter/weapon.h"
#include "scenes/catalogue.h"
#include "scenes/character_templates.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "shop/weapon_figures.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Fires the weapon on its object at whatever stands ahead, every frame.
class HeldTrigger : public Component {
 public:
  Character* shooter = nullptr;
  int shots = 0;
  double firstShot = -1;

 protected:
  void onFrame() override {
    Weapon& weapon = gameObject().requireComponent<Weapon>();
    if (!weapon.fire(*shooter, {0, 1.25F, 0}, {0, 0, 1}).fired) return;
    if (shots++ == 0) firstShot = engine().time().time();
  }
};

class WeaponFiguresTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    scenes({[](Scene& s) { s.create("Empty"); }});
    scenes::registerTemplates(engine);
  }

  HeldTrigger& trigger(const catalogue::WeaponItem& item) {
    GameObject& gun = make("Gun " + std::string(item.name));
    Weapon& weapon = gun.addComponent<Weapon>();
    weapon.damage = item.damage;
    weapon.fireInterval = item.fireInterval;
    weapon.range = item.range;
    weapon.spreadDegrees = 0;  // the figures count every shot on the body
    weapon.melee = item.melee;
    auto& held = gun.addComponent<HeldTrigger>();
    held.shooter = &gun.addComponent<Character>();
    return held;
  }

  void frames60(int n) { frames(n, kFigureFrameMicros); }

  static std::vector<catalogue::WeaponItem> everyWeapon() {
    std::vector<catalogue::WeaponItem> all;
    for (const auto list : {catalogue::pistols(), catalogue::rifles(), catalogue::knives()}) {
      all.insert(all.end(), list.begin(), list.end());
    }
    return all;
  }
};

TEST_F(WeaponFiguresTest, FrameStepFiresAtTheFigureRate) {
  for (const catalogue::WeaponItem& item : everyWeapon()) {
    SCOPED_TRACE(std::string(item.name));
    HeldTrigger& held = trigger(item);
    frames60(1);
    const int before = held.shots;
    constexpr int kSeconds = 30;
    frames60(60 * kSeconds);
    const WeaponFigures f = scenes::weaponFigures(item);
    // Over whole shot periods the count is exact: within one shot of rate * time.
    EXPECT_NEAR(held.shots - before, f.shotsPerSecond * static_cast<float>(kSeconds) * 60 * kFigureFrameMicros / 1e6F,
                1.0F);
    EXPECT_LE(f.shotsPerSecond, 1 / item.fireInterval + 1e-4F);
    held.gameObject().setActive(false);
  }
}

TEST_F(WeaponFiguresTest, QuantisedRateFallsBelowTheNominalOne) {
  // 0.14 s is 8.4 frames: a shot every 9 frames, 6.67 a second rather than 7.14.
  EXPECT_EQ(framesPerShot(0.14F), 9);
  EXPECT_EQ(framesPerShot(1.0F / 60), 2);  // 16 666 us a frame falls short of 1/60 s
  EXPECT_EQ(framesPerShot(0.5F), 31);
  EXPECT_EQ(framesPerShot(0), 1);
  EXPECT_EQ(shotsToKill(20, {100, 1}), 5);
  EXPECT_EQ(shotsToKill(30, {100, 1}), 4);
  EXPECT_EQ(shotsToKill(30, {100, 0.25F}), 14);
}

TEST_F(WeaponFiguresTest, DropsTheStandardBotInTheFigureTime) {
  const auto bot = engine.resources().load(std::string(scene_names::kBotTemplate));
  ASSERT_TRUE(bot);
  for (const catalogue::WeaponItem& item : everyWeapon()) {
    SCOPED_TRACE(std::string(item.name));
    GameObject& target = engine.instantiate(*bot, Vec3{0, 0, 1.5F}, Quat{});
    target.requireComponent<BotBrain>().setEnabled(false);  // a standing target
    Character& victim = target.requireComponent<Character>();
    frames60(2);
    HeldTrigger& held = trigger(item);
    for (int f = 0; victim.alive && f < 60 * 30; ++f) frames60(1);
    ASSERT_FALSE(victim.alive);
    const WeaponFigures figures = scenes::weaponFigures(item);
    EXPECT_NEAR(engine.time().time() - held.firstShot, figures.secondsToKill, 1e-6);
    EXPECT_EQ(figures.damage, item.damage);
    EXPECT_EQ(figures.range, item.range);
    held.gameObject().setActive(false);
    engine.destroy(target);
    frames60(1);
  }
}

}  // namespace
}  // namespace arena
