// World-to-screen projection of the main camera.

#include "platform/physics/camera.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

TEST_F(EngineTest, MainCameraProjectsToPixelsFromTheBottomLeft) {
  EXPECT_EQ(engine.mainCamera(), nullptr);
  auto& camera = add<Camera>("Main Camera");
  camera.pixelWidth = 800;
  camera.pixelHeight = 600;
  camera.fieldOfView = 90;
  EXPECT_EQ(engine.mainCamera(), &camera);

  const Vec3 centre = camera.worldToScreen({0, 0, 10});
  EXPECT_FLOAT_EQ(centre.x, 400);
  EXPECT_FLOAT_EQ(centre.y, 300);
  EXPECT_FLOAT_EQ(centre.z, 10);
  // At 90 degrees the top edge at depth 10 is 10 units up.
  const Vec3 top = camera.worldToScreen({0, 10, 10});
  EXPECT_NEAR(top.y, 600, 1e-3);
  const Vec3 right = camera.worldToScreen({5, 0, 10});
  EXPECT_NEAR(right.x, 400 + 5.0 / (10 * 800.0 / 600) * 400, 1e-3);

  camera.transform().setPosition({0, 20, 0});
  camera.transform().setEulerAngles({90, 0, 0});  // looking straight down
  camera.orthographic = true;
  camera.orthographicSize = 10;
  const Vec3 below = camera.worldToScreen({0, 0, 5});
  EXPECT_NEAR(below.x, 400, 1e-3);
  EXPECT_NEAR(below.y, 450, 1e-3);  // +z on the floor is up on the screen
  EXPECT_NEAR(below.z, 20, 1e-3);

  camera.gameObject().setActive(false);
  EXPECT_EQ(engine.mainCamera(), nullptr);
}

}  // namespace
}  // namespace arena
