// The lobby through the renderer: widgets where the layout puts them, the
// pointer's looks on a button, text, letterboxing and the loading bar.

#include <string>

#include "app/window/draw_primitives.h"
#include "platform/ui/button.h"
#include "platform/ui/carousel.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/game_scenes.h"
#include "scenes/catalogue.h"
#include "scenes/scene_names.h"
#include "scenes/ui_builders.h"
#include "window/window_fixture.h"

namespace arena {
namespace {

using testing::near;
using window::PointerState;
using window::Rgba;

// Each test starts in the lobby, reached through the boot scene as in the game, and then compares
// drawn pixels with the colours and rectangles the widgets themselves report, so a layout or
// palette change needs no new numbers here.
class LobbyWindowTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    scenes::install(engine);
    engine.loadScene(scene_names::kBoot);
    // The boot scene moves on to the lobby by itself; the limit of 600 frames makes a boot that
    // hangs fail the assertion below instead of looping forever.
    for (int i = 0; i < 600 && engine.activeSceneIndex() != scene_names::kLobby; ++i) frames(1);
    ASSERT_EQ(engine.activeSceneIndex(), scene_names::kLobby);
    frames(60);  // the room carousel settles on its first card
  }
  // Throws rather than returning null, so a renamed object fails the one test with its name in the
  // message instead of crashing the whole run.
  GameObject& object(std::string_view name) {
    GameObject* found = engine.find(name);
    if (found == nullptr) throw std::runtime_error("no \"" + std::string(name) + "\" in the lobby");
    return *found;
  }
  // The committed pictures are half size: stored PNGs are not compressed.
  void shoot(const std::string& name) {
    // The window keeps this size afterwards, which is why the tests take their picture as the last
    // step.
    resize(640, 360);
    draw();
    EXPECT_TRUE(window::saveScreenshot(screen.sdl(), testing::screenshotPath(name)));
  }
  Button& playRoom() { return object(scene_names::playRoom(0)).requireComponent<Button>(); }
};

TEST_F(LobbyWindowTest, RoomPlayButtonFillsItsRectangleWithThePointersLooks) {
  Button& button = playRoom();
  const Color base = button.gameObject().requireComponent<Image>().color();
  const Rect r = button.rect;
  // Inside the button but clear of its centred caption.
  const float sx = r.x + 6, sy = r.y + 6;
  // The pointer goes to the middle while the colour is read near the corner, so a look passes only
  // if it tints more than the spot under the pointer.
  const float overX = r.x + r.width / 2, overY = r.y + r.height / 2;
  struct Case {
    const char* what;
    PointerState pointer;
    bool interactable;
    Color want;
  };
  // A held pointer changes the look only when it is over the button: pressed at (5, 5), the button
  // must keep its base colour.
  const Case cases[] = {
      {"idle, pointer away", {-1, -1, false}, true, base},
      {"hovered", {overX, overY, false}, true, window::shade(base, 0.22F)},
      {"pressed over it", {overX, overY, true}, true, window::shade(base, -0.3F)},
      {"pressed elsewhere", {5, 5, true}, true, base},
      {"not interactable", {overX, overY, false}, false, window::grey(base)},
  };
  for (const Case& c : cases) {
    button.interactable = c.interactable;
    draw(c.pointer);
    // The greyed look is compared loosely, with 40 instead of 6.
    EXPECT_TRUE(near(screen.canvasPixel(sx, sy), c.want, c.interactable ? 6 : 40)) << c.what;
  }
  // The last case left the button disabled; without this the saved picture would show it greyed.
  button.interactable = true;
  draw();
  // Just outside the rectangle the button's colour is gone (y is not flipped).
  EXPECT_FALSE(near(screen.canvasPixel(r.x + 6, r.y - 3), base)) << "below the button";
  EXPECT_FALSE(near(screen.canvasPixel(r.x + 6, r.y + r.height + 3), base)) << "above the button";
  shoot("lobby.png");
}

// Counts pixels in a canvas rectangle that differ from a colour.
int inkInside(const testing::SoftwareScreen& screen, Rect r, Rgba background) {
  // Canvas y grows upwards and window rows grow downwards, so the rectangle's top edge, y +
  // height, gives the first row and its bottom edge the last.
  const window::Viewport v = screen.view();
  int ink = 0;
  for (int y = static_cast<int>(v.y(r.y + r.height)); y < static_cast<int>(v.y(r.y)); ++y) {
    for (int x = static_cast<int>(v.x(r.x)); x < static_cast<int>(v.x(r.x + r.width)); ++x) {
      const Rgba p = screen.pixel(x, y);
      // An exact comparison: the soft edges of glyphs count as ink too, and so would a background
      // that is one step off.
      if (p.r != background.r || p.g != background.g || p.b != background.b) ++ink;
    }
  }
  return ink;
}

TEST_F(LobbyWindowTest, TextIsDrawnInsideItsRectangleWhateverBytesItHolds) {
  Text& label = *ui::buttonLabel(playRoom());
  const Rect r = label.rect;
  const Rgba background = window::toRgba(playRoom().gameObject().requireComponent<Image>().color());
  // Besides plain text: bytes that are not valid UTF-8, ending in a lead byte with nothing after
  // it, a line break, and a long run with no space to wrap at. The explicit length 10 keeps the
  // zero byte and the word after it, which a plain literal would drop.
  const std::string texts[] = {"PLAY", "\xff\xfe\x01 broken \xc3", "two\nlines", std::string(5000, 'W'),
                               std::string("nul\0inside", 10)};
  for (const std::string& text : texts) {
    label.setText(text);
    draw();
    EXPECT_GT(inkInside(screen, r, background), 20) << ::testing::PrintToString(text.substr(0, 20));
  }
  label.setText("");
  draw();
  // Shrunk by 6 on each side, so only the interior has to be free of ink.
  EXPECT_EQ(inkInside(screen, {r.x + 6, r.y + 6, r.width - 12, r.height - 12}, background), 0);
}

TEST_F(LobbyWindowTest, AnyWindowShapeKeepsTheCanvasAspectBehindBlackBars) {
  const Rect r = playRoom().rect;
  const Color base = playRoom().gameObject().requireComponent<Image>().color();
  for (const auto& [w, h] : {std::pair{640, 360}, std::pair{1000, 720}, std::pair{1280, 1000}}) {
    resize(w, h);
    draw();
    EXPECT_TRUE(near(screen.canvasPixel(r.x + 6, r.y + 6), base)) << w << "x" << h;
    // The window's pixel maps back to the canvas point it shows.
    const window::Viewport v = screen.view();
    float cx = 0, cy = 0;
    renderer->toCanvas(static_cast<int>(v.x(r.x + 10)), static_cast<int>(v.y(r.y + 10)), cx, cy);
    // Casting to int drops up to one window pixel, and at 640x360 a pixel is two canvas units
    // wide, so the tolerance has to be above 2.
    EXPECT_NEAR(cx, r.x + 10, 2.5F);
    EXPECT_NEAR(cy, r.y + 10, 2.5F);
    // Compares w/h with 1280/720 by cross-multiplying, which stays exact in integers. 640x360
    // gives 460800 on both sides, so no bars; 1000x720 gives 720000 against 921600, so bars at top
    // and bottom.
    const bool barsLeftRight = w * 720 > h * 1280, barsTopBottom = w * 720 < h * 1280;
    if (barsLeftRight) {
      EXPECT_TRUE(near(screen.pixel(1, h / 2), {0, 0, 0, 1}, 0)) << w << "x" << h;
    }
    if (barsTopBottom) {
      EXPECT_TRUE(near(screen.pixel(w / 2, 1), {0, 0, 0, 1}, 0)) << w << "x" << h;
    }
  }
}

TEST_F(LobbyWindowTest, LoadingBarGrowsFromItsLeftEdgeWithItsObjectsScale) {
  playRoom().press();
  frames(1);
  GameObject& bar = object("Bar");
  const Image& image = bar.requireComponent<Image>();
  // The rectangle stays at full width while the scale changes, so the expected end of the fill is
  // worked out from progress.
  const Rect r = image.rect;
  for (const float progress : {0.25F, 0.6F, 1.0F}) {
    bar.transform().setLocalScale({progress, 0.9F, 1});
    draw();
    const float midY = r.y + r.height / 2;
    EXPECT_TRUE(near(screen.canvasPixel(r.x + 3, midY), image.color())) << progress;
    // Samples 4 units either side of the fill's end: for a bar 400 wide at 0.25 the end is at 100,
    // so 96 is filled and 104 is not. At full progress the outer point would lie beyond the bar,
    // so it is skipped.
    EXPECT_TRUE(near(screen.canvasPixel(r.x + r.width * progress - 4, midY), image.color())) << progress;
    if (progress < 1) {
      EXPECT_FALSE(near(screen.canvasPixel(r.x + r.width * progress + 4, midY), image.color())) << progress;
    }
  }
}

TEST_F(LobbyWindowTest, WeaponShopShowsItsCarouselCards) {
  object(scene_names::kOpenWeaponShop).requireComponent<Button>().press();
  frames(60);
  draw();
  // The card in view is drawn in its own (moved) rectangle, and none spills left of the row.
  const auto& carousel = object(scene_names::kPistolCarousel).requireComponent<Carousel>();
  const Image& card = carousel.element(static_cast<std::size_t>(carousel.selectedIndex())).requireComponent<Image>();
  const Rect r = card.rect;
  EXPECT_TRUE(near(screen.canvasPixel(r.x + 4, r.y + r.height / 2), card.color()));
  // Read at the card's own mid height, just left of the carousel, where a card sliding out of the
  // row would show.
  EXPECT_FALSE(near(screen.canvasPixel(carousel.rect.x - 4, r.y + r.height / 2), card.color()));
  shoot("weapon_shop.png");
}

}  // namespace
}  // namespace arena

namespace arena {
namespace {

TEST_F(LobbyWindowTest, ThePreviewWearsTheEquippedCosmetics) {
  draw();
  const Rect frame = object("PreviewFrame").requireComponent<Image>().rect;
  // A point on the face, clear of hair, beard, band and helmet rim.
  const float hx = frame.x + frame.width / 2 + 44;
  const float hy = frame.y + frame.height * 0.62F - 24;
  const catalogue::CosmeticItem* skin = nullptr;
  for (const auto& item : catalogue::skins()) {
    if (item.code == store().getString("SKIN")) skin = &item;
  }
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(near(screen.canvasPixel(hx, hy), skin->color, 10));

  // Putting on another skin shows at the next picture, as the appliers dress the model.
  store().setString("SKIN", "A05");
  GameObject* preview = &object(scene_names::kCharacterPreview);
  preview->setActive(false);
  preview = nullptr;
  // Walks the scene's roots by name, so finding the preview does not depend on how engine.find
  // treats an object that is switched off.
  for (std::size_t i = 0; i < engine.activeScene()->rootCount(); ++i) {
    if (engine.activeScene()->root(i).name() == scene_names::kCharacterPreview) preview = &engine.activeScene()->root(i);
  }
  ASSERT_NE(preview, nullptr);
  preview->setActive(true);
  draw();
  EXPECT_TRUE(near(screen.canvasPixel(hx, hy), catalogue::skins()[5].color, 10));
}

}  // namespace
}  // namespace arena
