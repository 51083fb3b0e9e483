// The desktop channel's toasts and placeholder cards on screen.

#include "app/window/draw_text.h"
#include "app/window/draw_toasts.h"
#include "app/window/renderer.h"
#include "platform/channel/channel_bridge.h"
#include "platform/channel/local_channel.h"
#include "support/engine_fixture.h"
#include "window/window_fixture.h"

namespace arena::testing {
namespace {

TEST_F(EngineTest, ToastsAndAdvertCardsShowForAWhileThenGo) {
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  bridge.install<LocalChannel>(engine, engine.log(), 1);  // advertising on: adverts are shown
  window::ToastBoard board;
  board.update(engine, 0);
  EXPECT_EQ(board.showing(), 0U);

  bridge.showToast("well done");
  bridge.showInterstitial();
  frames(2);
  board.update(engine, 1.0);
  EXPECT_EQ(board.showing(), 2U);
  board.update(engine, 2.0);  // nothing new: nothing added twice
  EXPECT_EQ(board.showing(), 2U);
  board.update(engine, 1.0 + window::ToastBoard::kSeconds);
  EXPECT_EQ(board.showing(), 0U);

  // Drawn at the bottom centre: the card's colour and the text's ink.
  SoftwareScreen screen(1280, 720);
  window::TextCache text(screen.sdl(), window::Renderer::defaultFontPath());
  bridge.showToast("again");
  frames(2);
  board.update(engine, 10.0);
  ASSERT_EQ(board.showing(), 1U);
  board.draw(screen.sdl(), text, screen.view());
  const window::Rgba card = screen.canvasPixel(400, 45);
  EXPECT_LT(card.r, 60);  // the dark toast box, not the black surface
  EXPECT_GT(card.r + card.g + card.b, 20);
  int ink = 0;
  for (float x = 560; x < 720; x += 2) ink += screen.canvasPixel(x, 62).r > 150 ? 1 : 0;
  EXPECT_GT(ink, 0) << "the toast's text is drawn";
}

TEST_F(EngineTest, AnAdvertWithAdvertisingOffShowsNoCard) {
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  bridge.install<LocalChannel>(engine, engine.log(), 0);
  window::ToastBoard board;
  bridge.showInterstitial();
  frames(2);
  board.update(engine, 1.0);
  EXPECT_EQ(board.showing(), 0U);
}

}  // namespace
}  // namespace arena::testing
