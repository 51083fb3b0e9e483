// Shot tracers over the arena: a fresh shot is a bright line from muzzle to
// impact, gone once it is a fraction of a second old.

#include <cmath>
#include <memory>

#include "app/window/draw_arena.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"
#include "scenes/arena_scene_fixture.h"
#include "window/window_fixture.h"

namespace arena {
namespace {

using testing::near;

constexpr Color kTracer{1.0F, 0.95F, 0.55F, 1};

class ShotsWindowTest : public testing::ArenaSceneTest {
 protected:
  // The output pixel under a world position, through the view the renderer uses.
  window::Rgba at(Vec3 world) {
    window::ArenaView view;
    EXPECT_TRUE(window::arenaView(engine, view));
    const Vec3 c = view.toCanvas(world);
    return screen.canvasPixel(c.x, c.y);
  }

  testing::SoftwareScreen screen{1280, 720};
  std::unique_ptr<window::Renderer> renderer =
      std::make_unique<window::Renderer>(screen.sdl(), window::Renderer::defaultFontPath());
};

TEST_F(ShotsWindowTest, FreshShotDrawsATracerThatFadesWithinAFifthOfASecond) {
  start(0);
  frames(1);
  Weapon* weapon = player().gameObject().requireComponent<Inventory>().currentWeapon();
  ASSERT_NE(weapon, nullptr);
  ASSERT_FALSE(weapon->melee);
  ASSERT_TRUE(weapon->ready());

  const Vec3 eye = player().transform().position() + Vec3{0, 1.4F, 0};
  weapon->range = 6;  // kept on screen
  // West: in the first room no bot stands on that line to hide the tracer.
  const ShotResult shot = weapon->fire(player(), eye, {-1, 0, 0});
  ASSERT_TRUE(shot.fired);
  ASSERT_GT(std::hypot(shot.to.x - shot.from.x, shot.to.z - shot.from.z), 2.0F) << "the shot stopped at the muzzle";

  // Points along the shot; the HUD may cover a few of them, never most.
  const auto tracerPoints = [&] {
    int count = 0;
    for (int i = 1; i < 10; ++i) count += near(at(shot.from + (shot.to - shot.from) * (static_cast<float>(i) / 10.0F)), kTracer, 30) ? 1 : 0;
    return count;
  };
  renderer->draw(engine, {});
  EXPECT_GE(tracerPoints(), 5) << "right after the shot";

  advance(0.2);
  renderer->draw(engine, {});
  EXPECT_EQ(tracerPoints(), 0) << "0.2 s later";
}

}  // namespace
}  // namespace arena
