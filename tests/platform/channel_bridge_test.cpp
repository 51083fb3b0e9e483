// The channel bridge: one kept-alive instance, delayed requests on game
// time, and channel replies delivered later on the main thread.

#include <stdexcept>
#include <string>

#include "platform/channel/channel_bridge.h"
#include "platform/channel/local_channel.h"
#include "platform/channel/scripted_channel.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

// Sends requests through the bridge into a scripted channel, which records them and answers as the
// test tells it to. Answers travel back through the bridge, which holds them until a later frame
// and runs them only if the component that asked still exists. SetUp installs the scripted channel
// before a test first asks for the bridge; the last test skips that step to see the fallback.
class BridgeTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    scenes({[](Scene& s) { s.create("Menu"); }, [](Scene& s) { s.create("Arena"); }});
    channel = &ChannelBridge::install<ScriptedChannel>(engine);
  }
  ScriptedChannel* channel = nullptr;
};

TEST_F(BridgeTest, OneBridgeLivesAcrossSceneLoads) {
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  EXPECT_EQ(&ChannelBridge::instance(engine), &bridge);
  engine.loadScene(1);
  frames(1);
  EXPECT_EQ(&ChannelBridge::instance(engine), &bridge);
  EXPECT_EQ(engine.find("ChannelBridge"), &bridge.gameObject());
  EXPECT_EQ(bridge.gameObject().scene(), &engine.keptAlive());
}

TEST_F(BridgeTest, DelayedInterstitialOutlivesTheSceneThatAskedAndHoldsAtTimeScaleZero) {
  ChannelBridge::instance(engine).requestInterstitial(1.0);
  engine.loadScene(1);
  advance(0.5);
  engine.time().setTimeScale(0);
  frames(200);
  EXPECT_EQ(channel->count(ChannelRequestKind::Interstitial), 0U);
  engine.time().setTimeScale(1);
  // Game time so far is 0.5 + 0.45 = 0.95 seconds, since the 200 frames at scale zero add nothing.
  // The next 0.1 passes the one-second delay.
  advance(0.45);
  EXPECT_EQ(channel->count(ChannelRequestKind::Interstitial), 0U);
  advance(0.1);
  EXPECT_EQ(channel->count(ChannelRequestKind::Interstitial), 1U);
}

TEST_F(BridgeTest, RepliesComeAtTheNextFrameOnlyWhileTheAskerExistsAndAsOftenAsReported) {
  GameObject& menu = *engine.find("Menu");
  // A bare component is enough as the asker, because the bridge needs it only to tell whether
  // someone is still there to receive the reply.
  auto& asker = menu.addComponent<Component>();
  int successes = 0;
  int failures = 0;
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  frames(1);

  channel->answer = ScriptedAnswer::Failure;
  bridge.showRewardedVideo(asker, [&] { ++successes; }, [&] { ++failures; });
  EXPECT_EQ(failures, 0);  // never inside the request itself
  frames(1);
  EXPECT_EQ(failures, 1);

  // Silent leaves requests unanswered until answerHeld, which then answers all those waiting: two
  // requests, two successes from one call.
  channel->answer = ScriptedAnswer::Silent;
  bridge.enterGameCenter(asker, [&] { ++successes; });
  bridge.enterGameCenter(asker, [&] { ++successes; });
  frames(3);
  EXPECT_EQ(successes, 0);
  channel->answerHeld(ScriptedAnswer::Success);
  frames(1);
  EXPECT_EQ(successes, 2);

  bridge.enterGameCenter(asker, [&] { ++successes; });
  engine.loadScene(1);  // the asker goes with its scene before the report arrives
  channel->answerHeld(ScriptedAnswer::Success);
  frames(2);
  // The count stays at 2 and no error is logged: a reply whose asker is gone is dropped quietly.
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(errors().empty());
}

TEST_F(BridgeTest, AThrowingReplyIsLoggedAndTheOthersStillRun) {
  auto& asker = engine.find("Menu")->addComponent<Component>();
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  bool second = false;
  // Both replies fall due together and the throwing one was asked for first, so the second runs
  // only if each reply's exception is caught separately.
  bridge.enterGameCenter(asker, [] { throw std::runtime_error("no reward table"); });
  bridge.enterGameCenter(asker, [&] { second = true; });
  frames(2);
  EXPECT_TRUE(second);
  ASSERT_EQ(errors().size(), 1U);
  EXPECT_NE(errors()[0].find("no reward table"), std::string::npos);
}

TEST_F(BridgeTest, EveryRequestReachesTheChannelWithItsDetails) {
  auto& asker = engine.find("Menu")->addComponent<Component>();
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  // The advertising type belongs to the channel, and the bridge passes it on.
  channel->adType = 3;
  EXPECT_EQ(bridge.advertisingType(), 3);
  bridge.showInterstitial();
  bridge.showRewardedVideo(asker, [] {});
  bridge.showBanner();
  bridge.showNativeAd(30, 10, 40);
  bridge.hideNativeAd();
  bridge.openMorePage();
  bridge.openYszcPage();
  bridge.exitGame();
  bridge.enterGameCenter(asker, [] {});
  bridge.showToast("hello");
  std::string lines;
  // Joining the descriptions into one string checks the order, the number and the details of the
  // requests in a single comparison, including that none was sent twice.
  for (const ChannelRequest& r : channel->requests) lines += describe(r) + "\n";
  EXPECT_EQ(lines,
            "channel: interstitial\nchannel: rewarded video\nchannel: banner\n"
            "channel: native ad at 30, 10 size 40\nchannel: hide native ad\nchannel: more page\n"
            "channel: yszc page\nchannel: exit\nchannel: game centre\nchannel: toast hello\n");
}

TEST_F(EngineTest, WithoutAnInstalledChannelTheBridgeUsesTheLocalOneWithAdvertisingOff) {
  ChannelBridge& bridge = ChannelBridge::instance(engine);
  // This test uses the plain engine fixture, so nothing was installed and the bridge has to create
  // its own channel on first use.
  EXPECT_NE(dynamic_cast<LocalChannel*>(&bridge.channel()), nullptr);
  EXPECT_EQ(bridge.advertisingType(), 0);
  EXPECT_TRUE(logged("channel: local channel, advertising type 0"));
}

}  // namespace
}  // namespace arena
