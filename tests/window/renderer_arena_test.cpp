// The arena through the renderer: the player's body where the main camera
// projects it, fallen bots greyed, and the results panel's bars.

#include <memory>

#include "app/window/draw_arena.h"
#include "app/window/draw_primitives.h"
#include "platform/physics/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "scenes/arena_scene_fixture.h"
#include "equipment/applier_kinds.h"
#include "scenes/catalogue.h"
#include "scenes/scene_names.h"
#include "window/window_fixture.h"

namespace arena {
namespace {

using testing::near;

class ArenaWindowTest : public testing::ArenaSceneTest {
 protected:
  void draw() { renderer->draw(engine, {}); }
  // The output pixel under a world position, through the view the renderer uses.
  window::Rgba at(Vec3 world) {
    window::ArenaView view;
    EXPECT_TRUE(window::arenaView(engine, view));
    const Vec3 c = view.toCanvas(world);
    return screen.canvasPixel(c.x, c.y);
  }

  // The committed pictures are half size: stored PNGs are not compressed.
  void shoot(const std::string& name) {
    renderer.reset();
    screen.resize(640, 360);
    renderer = std::make_unique<window::Renderer>(screen.sdl(), window::Renderer::defaultFontPath());
    draw();
    EXPECT_TRUE(window::saveScreenshot(screen.sdl(), testing::screenshotPath(name)));
  }

  testing::SoftwareScreen screen{1280, 720};
  std::unique_ptr<window::Renderer> renderer =
      std::make_unique<window::Renderer>(screen.sdl(), window::Renderer::defaultFontPath());
};

TEST_F(ArenaWindowTest, PlayersBodyIsDrawnInItsSkinWhereTheCameraSeesIt) {
  start(0);
  fight(3);
  draw();
  ASSERT_NE(engine.mainCamera(), nullptr);
  const Vec3 p = player().transform().position();
  const Vec3 projected = engine.mainCamera()->worldToScreen(p);
  // The camera follows the player, so the body sits in the middle of the view.
  EXPECT_NEAR(projected.x, 640, 1);
  EXPECT_NEAR(projected.y, 360, 1);
  const auto skins = catalogue::skins();
  const std::string equipped = store().getString(applier::kSkin.codeKey, applier::kSkin.defaultCode);
  Color skin = skins.front().color;
  for (const catalogue::CosmeticItem& item : skins) {
    if (item.code == equipped) skin = item.color;
  }
  EXPECT_TRUE(near(at(p), skin)) << "skin " << equipped;
  // Its side colour rings the body: blue for the player's side.
  const window::Rgba edge = at(p + Vec3{0, 0, -0.42F});
  EXPECT_GT(edge.b, edge.r + 60);
  shoot("arena.png");
}

TEST_F(ArenaWindowTest, FallenBotIsGreyAndALiveOneIsRed) {
  start(0);
  frames(30);
  const auto living = bots();
  ASSERT_GE(living.size(), 2U);
  ArenaCharacter& fallen = *living[0];
  ArenaCharacter& standing = *living[1];
  fallen.die("");
  frames(30);  // past any tracer of its last shot
  draw();
  const window::Rgba dead = at(fallen.transform().position() + Vec3{0.42F, 0, 0});
  EXPECT_LT(std::abs(int{dead.r} - int{dead.b}), 12) << "grey ring";
  const window::Rgba alive = at(standing.transform().position() + Vec3{0.42F, 0, 0});
  EXPECT_GT(alive.r, alive.b + 60) << "red ring";
}

TEST_F(ArenaWindowTest, ResultsPanelShowsItsExperienceBars) {
  start(0);
  fight(2);
  quitMatch();
  frames(120);
  GameObject* results = engine.find(scene_names::kResultsPanel);
  ASSERT_NE(results, nullptr);
  draw();
  const Image& panel = results->requireComponent<Image>();
  EXPECT_TRUE(near(screen.canvasPixel(panel.rect.x + 4, panel.rect.y + 4), panel.color(), 30));
  // Both bars share a rectangle: the goal bar under, the progress bar over it.
  Slider& upto = engine.find("Barupto")->requireComponent<Slider>();
  Slider& progress = engine.find("Barprogress")->requireComponent<Slider>();
  upto.setValueWithoutNotify(0.7F);
  progress.setValueWithoutNotify(0.4F);
  draw();
  const Rect r = progress.rect;
  const float midY = r.y + r.height / 2;
  const window::Rgba done = screen.canvasPixel(r.x + r.width * 0.2F, midY);
  const window::Rgba goal = screen.canvasPixel(r.x + r.width * 0.55F, midY);
  const window::Rgba rest = screen.canvasPixel(r.x + r.width * 0.85F, midY);
  const auto differ = [](window::Rgba a, window::Rgba b) {
    return std::abs(int{a.r} - int{b.r}) + std::abs(int{a.g} - int{b.g}) + std::abs(int{a.b} - int{b.b}) > 40;
  };
  EXPECT_TRUE(differ(done, goal)) << "progress over goal";
  EXPECT_TRUE(differ(goal, rest)) << "goal over the empty track";
  EXPECT_TRUE(differ(done, rest)) << "progress over the empty track";
  shoot("results.png");
}

}  // namespace
}  // namespace arena
