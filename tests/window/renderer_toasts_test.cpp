// The desktop channel's toasts and placeholder cards on screen.

#include "app/render/toasts.h"
#include "platform/channel/channel_bridge.h"
#include "platform/channel/local_channel.h"
#include "window/window_fixture.h"

namespace arena::testing {
namespace {

// With the browser's font: the toasts must be drawn in glyphs it holds.
class ToastTest : public RenderTest {
 protected:
  ToastTest() : RenderTest(ARENA_SUBSET_FONT) {}
};

TEST_F(ToastTest, ToastsAndAdvertCardsShowForAWhileThenGo) {
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  bridge.install<LocalChannel>(engine, engine.log(), 1);  // advertising on: adverts are shown
  render::ToastBoard board;
  board.update(engine, 0);
  EXPECT_EQ(board.showing(), 0U);

  bridge.showToast("well done");
  bridge.showInterstitial();
  frames(2);
  board.update(engine, 1.0);
  EXPECT_EQ(board.showing(), 2U);
  board.update(engine, 2.0);  // nothing new: nothing added twice
  EXPECT_EQ(board.showing(), 2U);
  board.update(engine, 1.0 + render::ToastBoard::kSeconds);
  EXPECT_EQ(board.showing(), 0U);
}

TEST_F(ToastTest, TheDailyGiftsChineseToastIsDrawnInGlyphs) {
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  bridge.install<LocalChannel>(engine, engine.log(), 1);
  renderer->drawFrame(engine, screen.width(), screen.height(), {{}, 10.0, {}});
  bridge.showToast("\xE6\x81\xAD\xE5\x96\x9C\xE8\x8E\xB7\xE5\xBE\x97\xE5\xA5\x96\xE5\x8A\xB1");  // the reward toast
  frames(2);
  renderer->drawFrame(engine, screen.width(), screen.height(), {{}, 10.5, {}});
  screen.grab();
  // The dark box at the bottom centre, with pale ink in its middle.
  const Rgb box = screen.canvasPixel(400, 45);
  EXPECT_LT(box.r, 60);
  int ink = 0;
  for (float x = 560; x < 720; x += 1) {
    for (float y = 50; y < 76; y += 2) ink += screen.canvasPixel(x, y).r > 150 ? 1 : 0;
  }
  EXPECT_GT(ink, 60) << "the toast's characters have ink";
}

TEST_F(ToastTest, AnAdvertWithAdvertisingOffShowsNoCard) {
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  bridge.install<LocalChannel>(engine, engine.log(), 0);
  render::ToastBoard board;
  bridge.showInterstitial();
  frames(2);
  board.update(engine, 1.0);
  EXPECT_EQ(board.showing(), 0U);
}

}  // namespace
}  // namespace arena::testing
