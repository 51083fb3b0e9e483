// The advert test menu: one channel request per button, and its reward counter.

#include <string>
#include <vector>

#include "channel/demo.h"
#include "platform/channel/channel_bridge.h"
#include "platform/channel/scripted_channel.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Builds a Demo on a channel that records each request and answers as the test chooses. The stored
// count of 6 and the two wired objects are in place before the parent is activated, because Demo
// shows the count as soon as it is created. Tests press buttons by calling Demo's methods, then
// run frames to let the channel's reply arrive, and read the outcome from the request list, the
// store, the label and the log.
class DemoTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    channel = &ChannelBridge::install<ScriptedChannel>(engine);
    store().setInt("gooditme", 6);
    GameObject& root = make("Demo");
    root.setActive(false);  // so that the fields are wired before it is created
    demo = &root.addComponent<Demo>();
    demo->goodnum = make("Count", &root).addComponent<Text>();
    demo->menu = make("Menu", &root);
    root.setActive(true);
  }
  std::string count() const { return demo->goodnum->text(); }

  ScriptedChannel* channel = nullptr;
  Demo* demo = nullptr;
};

TEST_F(DemoTest, ShowsTheStoredCountWhenCreated) { EXPECT_EQ(count(), "6"); }

// The clock runs 1.9, 2.05, 3.95 and 4.1 seconds, which brackets each change closely. The press at
// 1.9 seconds must not put off the hide.
TEST_F(DemoTest, MenuHidesAtTwoSecondsAndComesBackAtFourWhateverWasPressed) {
  frames(1);
  advance(1.9);
  demo->show();  // a press just before the hide
  EXPECT_TRUE(demo->menu->activeSelf());
  advance(0.15);
  EXPECT_FALSE(demo->menu->activeSelf());
  advance(1.9);
  EXPECT_FALSE(demo->menu->activeSelf());
  advance(0.15);
  EXPECT_TRUE(demo->menu->activeSelf());
}

// A table pairs each button with its request kind, so a new button needs a new row here.
TEST_F(DemoTest, EachButtonMakesExactlyOneRequestOfItsKind) {
  struct Case {
    void (Demo::*button)();
    ChannelRequestKind kind;
  };
  const Case cases[] = {
      {&Demo::showInsert, ChannelRequestKind::Interstitial}, {&Demo::showVideo, ChannelRequestKind::RewardedVideo},
      {&Demo::showBanner, ChannelRequestKind::Banner},       {&Demo::hidNative, ChannelRequestKind::NativeAdHide},
      {&Demo::showNative, ChannelRequestKind::NativeAdShow}, {&Demo::more, ChannelRequestKind::MorePage},
      {&Demo::yszc, ChannelRequestKind::YszcPage},           {&Demo::exitgame, ChannelRequestKind::Exit},
      {&Demo::enterGameCenter, ChannelRequestKind::GameCenter},
  };
  // With no answers coming, nothing but the button itself can act during the loop.
  channel->answer = ScriptedAnswer::Silent;
  Demo& menu = *demo;
  for (const Case& c : cases) {
    channel->requests.clear();
    (menu.*c.button)();
    // Stops the test when the list is empty, since the next line reads its first element.
    ASSERT_EQ(channel->requests.size(), 1U);
    EXPECT_EQ(channel->requests[0].kind, c.kind);
  }
  // The table compares kinds only, so the position that showNative sends is checked separately.
  channel->requests.clear();
  demo->showNative();
  EXPECT_EQ(channel->requests[0].placement, (NativeAdPlacement{30, 10, 40}));
}

// The scripted channel grants the reward unless told otherwise, so the first video takes the count
// from 6 to 7 one frame after the press.
TEST_F(DemoTest, WatchedVideoRaisesTheCounterByOneLaterAndAFailedOneGrantsNothing) {
  frames(1);
  clearLog();
  demo->showVideo();
  EXPECT_EQ(store().getInt("gooditme"), 6);  // the reply comes later, on the main thread
  frames(1);
  EXPECT_EQ(store().getInt("gooditme"), 7);
  EXPECT_EQ(count(), "7");
  EXPECT_EQ(logLines(), std::vector<std::string>{"这里写获得奖励的方法"});

  // Neither a failure nor silence may change anything: after two frames each, the count is still 7
  // and the log still holds the one line from the first video.
  for (const ScriptedAnswer answer : {ScriptedAnswer::Failure, ScriptedAnswer::Silent}) {
    channel->answer = answer;
    demo->showVideo();
    frames(2);
  }
  EXPECT_EQ(store().getInt("gooditme"), 7);
  EXPECT_EQ(logLines().size(), 1U);
}

// orderSuccess is called directly, without the channel, so its effect can be read at once with no
// frame in between.
TEST_F(DemoTest, OnlyRewardNumberTwoCounts) {
  for (const int id : {0, 1, 3, -2, 200}) demo->orderSuccess(id);
  EXPECT_EQ(store().getInt("gooditme"), 6);
  EXPECT_EQ(count(), "6");
  // A missing key counts as 0, so the next reward stores 1.
  store().deleteKey("gooditme");
  demo->orderSuccess(2);
  EXPECT_EQ(store().getInt("gooditme"), 1);
  EXPECT_EQ(count(), "1");
}

// The entry is reported through the log alone: one line after a frame, with the stored count left
// at 6.
TEST_F(DemoTest, GameCentreEntryOnlyLogs) {
  frames(1);
  clearLog();
  demo->enterGameCenter();
  frames(1);
  EXPECT_EQ(logLines(), std::vector<std::string>{"获得奖励"});
  EXPECT_EQ(store().getInt("gooditme"), 6);
}

}  // namespace
}  // namespace arena
