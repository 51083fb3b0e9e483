// The rigid-body player controller.

#include "match/player_controller.h"
#include "platform/physics/camera.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

class ControllerTest : public EngineTest {
 protected:
  PlayerController& build(bool withCamera = true) {
    GameObject& root = make("Walker");
    body = &root.addComponent<Rigidbody>();
    if (withCamera) make("Eye", &root).addComponent<Camera>();
    auto& c = root.addComponent<PlayerController>();
    c._moveSpeed = 3;
    return c;
  }
  void hold(std::initializer_list<int> keysHeld) {
    engine.input().clear();
    for (const int k : keysHeld) engine.input().setKey(k, true);
  }
  Rigidbody* body = nullptr;
};

TEST_F(ControllerTest, KeysSetTheVelocityAlongTheBodysOwnAxes) {
  struct Case {
    std::initializer_list<int> held;
    Vec3 velocity;
  };
  const float d = 3.0F / std::sqrt(2.0F);
  const Case cases[] = {
      {{}, {0, 0, 0}},
      {{keys::kW}, {0, 0, 3}},
      {{keys::kW, keys::kS}, {0, 0, 0}},
      {{keys::kW, keys::kD}, {d, 0, d}},
      {{keys::kA}, {-3, 0, 0}},
  };
  build();
  frames(1);
  for (const Case& c : cases) {
    body->velocity = {9, 9, 9};
    hold(c.held);
    frames(1, 20'000);  // exactly one physics step
    EXPECT_NEAR(body->velocity.x, c.velocity.x, 1e-5F);
    EXPECT_NEAR(body->velocity.y, c.velocity.y, 1e-5F);
    EXPECT_NEAR(body->velocity.z, c.velocity.z, 1e-5F);
    EXPECT_NEAR(body->velocity.length(), c.velocity.length(), 1e-5F);
  }
}

TEST_F(ControllerTest, TheMouseTurnsTheBodyEachPhysicsStep) {
  PlayerController& c = build();
  c._rotationSpeed = 2;
  frames(1);
  engine.input().setAxis("Mouse X", 5);
  engine.input().setAxis("Mouse Y", 0);
  frames(1, 40'000);  // two steps in this frame: the same turn twice
  EXPECT_NEAR(body->rotation().eulerAngles().y, 20.0F, 1e-3F);

  // Pitch is not limited: it carries on past 90 degrees through the engine's angles.
  engine.input().setAxis("Mouse X", 0);
  engine.input().setAxis("Mouse Y", -10);
  for (int i = 0; i < 5; ++i) frames(1, 20'000);
  // 100 degrees down reads back as 80 with yaw and roll turned round...
  const Vec3 e = body->rotation().eulerAngles();
  EXPECT_NEAR(e.x, 80.0F, 1e-2F);
  EXPECT_NEAR(e.y, 200.0F, 1e-2F);
  EXPECT_NEAR(e.z, 180.0F, 1e-2F);
  // ...and the next step adds its 20 degrees to those angles: 100 again,
  // which reads back as 80 with yaw and roll turned back.
  frames(1, 20'000);
  const Vec3 next = body->rotation().eulerAngles();
  EXPECT_NEAR(next.x, 80.0F, 1e-2F);
  EXPECT_NEAR(next.y, 20.0F, 1e-2F);
  EXPECT_NEAR(std::fmod(next.z + 1.0F, 360.0F) - 1.0F, 0.0F, 1e-2F);
  EXPECT_TRUE(errors().empty());
}

TEST_F(ControllerTest, WithoutACameraItSwitchesItselfOff) {
  PlayerController& c = build(false);
  frames(1);
  EXPECT_FALSE(c.enabled());
  hold({keys::kW});
  body->velocity = {};
  frames(5, 20'000);
  EXPECT_EQ(body->velocity, (Vec3{}));
  EXPECT_EQ(body->transform().position(), (Vec3{}));
}

}  // namespace
}  // namespace arena
