// Panels, counted controls and advert-only controls asking the channel.

#include <functional>
#include <string>

#include "platform/channel/channel_bridge.h"
#include "platform/channel/scripted_channel.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/click_sound.h"
#include "settings/adgg_type.h"
#include "settings/nomoney_panel.h"
#include "settings/panels.h"
#include "settings/sounds_buttons.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Replaces the channel with a scripted one that counts requests, so a test can tell when an
// interstitial was asked for without showing one.
class PanelTest : public testing::EngineTest {
 protected:
  void SetUp() override { channel = &ChannelBridge::install<ScriptedChannel>(engine); }
  // A total since the fixture was set up. Tests that loop over cases have to compare it with a
  // count taken beforehand.
  std::size_t interstitials() const { return channel->count(ChannelRequestKind::Interstitial); }

  ScriptedChannel* channel = nullptr;
};

TEST_F(PanelTest, EachPanelAsksOnceItsDelayHasPassedAfterBeingShown) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> attach;
    double delay;
  };
  const Case cases[] = {
      {"KilledPanel", [](GameObject& o) { o.addComponent<KilledPanel>(); }, 1.5},
      {"PausePanel", [](GameObject& o) { o.addComponent<PausePanel>(); }, 1.5},
      {"OnenableInventory", [](GameObject& o) { o.addComponent<OnenableInventory>(); }, 1.5},
      {"NomoneyPanel", [](GameObject& o) { o.addComponent<NomoneyPanel>(); }, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& panel = make(c.name);
    // Switched off before the component is attached, so the delay runs from the setActive(true)
    // below and not from construction.
    panel.setActive(false);
    c.attach(panel);
    const std::size_t before = interstitials();
    panel.setActive(true);
    // Brackets the delay: for 1.5 seconds there is no request at 1.45 and one at 1.55. The three
    // further seconds show that one showing asks once.
    advance(c.delay - 0.05);
    EXPECT_EQ(interstitials(), before);
    advance(0.1);
    EXPECT_EQ(interstitials(), before + 1);
    advance(3.0);
    EXPECT_EQ(interstitials(), before + 1);
  }
}

TEST_F(PanelTest, RequestsOutliveTheirPanelAndItsSceneButWaitWhileTimeStands) {
  scenes({[](Scene&) {}, [](Scene&) {}});
  GameObject& pause = make("Pause");
  pause.addComponent<PausePanel>();  // shown: one request
  // The first showing is due at 1.5 and the second, made at 0.3, at 1.8. Hiding the panel or
  // showing it again cancels neither.
  advance(0.3);
  pause.setActive(false);
  pause.setActive(true);  // shown again within a second: a second request
  pause.setActive(false);
  engine.loadScene(1);  // and the panel's scene is left
  frames(1);
  ASSERT_EQ(engine.find("Pause"), nullptr);

  engine.time().setTimeScale(0);
  // Frames pass here but scaled time does not, so neither request comes due. Once the scale is 1
  // again the waits go on from where they stopped.
  frames(300);
  EXPECT_EQ(interstitials(), 0U);
  engine.time().setTimeScale(1);
  advance(1.2);  // 1.5 s after the first showing
  EXPECT_EQ(interstitials(), 1U);
  advance(0.3);  // and after the second
  EXPECT_EQ(interstitials(), 2U);
}

TEST_F(PanelTest, EveryThirdCountedUseAsksHalfASecondLater) {
  auto& sounds = add<SoundsButtons>("Sounds");
  // The count goes 1, 2, then back to 0 with a request on the third use, then 1 and 2. That is why
  // five uses leave 2.
  for (int use = 1; use <= 5; ++use) sounds.StatisticsCountForAD();
  EXPECT_EQ(sounds.scrollClickCount, 2);
  advance(0.45);
  EXPECT_EQ(interstitials(), 0U);
  advance(0.1);
  EXPECT_EQ(interstitials(), 1U);

  sounds.StatisticsCountForAD();  // the sixth use is the next third one
  // Uses 3, 6 and 9 ask, which makes three requests in total and leaves the count at 0. The sixth
  // and ninth fall within the same half second, so a pending request must not swallow a new one.
  for (int use = 7; use <= 9; ++use) sounds.StatisticsCountForAD();
  advance(0.6);
  EXPECT_EQ(interstitials(), 3U);
  EXPECT_EQ(sounds.scrollClickCount, 0);

  // 40 becomes 41, which is past three without ever equalling it, so the count has to be compared
  // as "at least".
  sounds.scrollClickCount = 40;  // a scene that starts the count high still asks
  sounds.StatisticsCountForAD();
  advance(0.6);
  EXPECT_EQ(interstitials(), 4U);
}

TEST_F(PanelTest, PlayButtonPlaysTheClickFromItsStart) {
  auto& sounds = add<SoundsButtons>("Sounds");
  sounds.Audio = &make("Speaker").addComponent<AudioSource>();
  frames(1);
  sounds.PlayButton();
  // Lets the first sound run for a frame. The elapsed time of 0 below then proves that the second
  // press started it again.
  frames(1);
  sounds.PlayButton();
  EXPECT_EQ(sounds.Audio->playCount(), 2);
  EXPECT_TRUE(sounds.Audio->isPlaying());
  EXPECT_EQ(sounds.Audio->elapsed(), 0.0);
  EXPECT_FALSE(sounds.Audio->clip.empty());
  EXPECT_EQ(sounds.Audio->clip.samples, makeClickSound().samples);
}

TEST_F(PanelTest, AdvertOnlyControlsDisappearJustAfterShowingWhenAdvertisingIsOff) {
  struct Case {
    std::int32_t adType;
    bool staysShown;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
    SCOPED_TRACE(c.adType);
    channel->adType = c.adType;
    GameObject& control = make("VideoButton");
    control.setActive(false);
    control.addComponent<ADGGType>();
    // Two showings per case, because a control that hid itself once must wait and hide again the
    // next time it is switched on.
    for (int showing = 0; showing < 2; ++showing) {  // and again at the next showing
      control.setActive(true);
      frames(1, 5'000);
      EXPECT_TRUE(control.activeSelf());
      // The control is still there after the first short frame and is judged after the second, so
      // it disappears shortly after showing and not during setActive.
      frames(1, 6'000);
      EXPECT_EQ(control.activeSelf(), c.staysShown);
      control.setActive(false);
    }
  }
}

}  // namespace
}  // namespace arena
