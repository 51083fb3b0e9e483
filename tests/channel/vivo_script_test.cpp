// The daily game-centre button.

#include <string>
#include <vector>

#include "channel/vivo_script.h"
#include "platform/channel/channel_bridge.h"
#include "platform/channel/scripted_channel.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Gives each test a recording channel and a fixed date, 5 March 2024, in place of the device's
// own. start() adds the daily button's script and wires its objects before the first frame runs,
// and that frame decides whether the button shows. Tests then press open() and run another frame,
// because the channel's report of the entry arrives later, and check the buttons, the stored day,
// the toasts and the log.
class VivoTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    channel = &ChannelBridge::install<ScriptedChannel>(engine);
    today(LocalDate{2024, 3, 5});
  }
  void today(LocalDate date) {
    // The date is captured by value, as the engine keeps calling this function after today() has
    // returned.
    engine.device().setDateSource([date] { return date; });
  }
  // One scene start of the daily button.
  VivoScript& start() {
    auto& vivo = add<VivoScript>("GameCenter");
    vivo.gamecenterLayer = make("Layer");
    // The layer starts hidden so that clickbtn() has a visible effect to check.
    vivo.gamecenterLayer->setActive(false);
    vivo.btn1 = make("Daily");
    vivo.btn2 = make("Other");
    frames(1);
    return vivo;
  }

  ScriptedChannel* channel = nullptr;
};

// The stored value is a bare day number, so only equal numbers hide the button: 5 against 5 does,
// 31 against 1 does not.
TEST_F(VivoTest, DailyButtonShowsOnlyWhenNoEntryIsRecordedForThisDayOfTheMonth) {
  struct Case {
    bool stored;
    std::int32_t recordedDay;
    LocalDate today;
    bool shown;
  };
  const Case cases[] = {
      {false, 0, {2024, 3, 5}, true},   // first start ever
      {true, 5, {2024, 3, 5}, false},   // entered today
      {true, 5, {2024, 3, 6}, true},    // the next day
      {true, 5, {2024, 4, 5}, false},   // the same day of the next month counts as taken
      {true, 31, {2024, 2, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.recordedDay) + " vs " + std::to_string(c.today.day));
    if (c.stored) {
      store().setInt("vivo_gamecenter_day", c.recordedDay);
    } else {
      store().deleteKey("vivo_gamecenter_day");
    }
    today(c.today);
    // Each case starts another script on the same engine, so the log is emptied first and must
    // then hold this start's line alone. With no stored key that line reports day 0.
    clearLog();
    VivoScript& vivo = start();
    EXPECT_EQ(vivo.btn1->activeSelf(), c.shown);
    EXPECT_EQ(logLines(), std::vector<std::string>{"=======recourdday:" + std::to_string(c.recordedDay)});
  }
}

// A second entry on the same day is not refused: it toasts again, making two, and stores the same
// 5.
TEST_F(VivoTest, EntryHidesBothButtonsToastsAndRecordsTheDayEachTimeItSucceeds) {
  VivoScript& vivo = start();
  vivo.clickbtn();
  EXPECT_TRUE(vivo.gamecenterLayer->activeSelf());
  clearLog();
  vivo.open();
  EXPECT_TRUE(vivo.btn1->activeSelf());  // nothing until the channel's report arrives
  frames(1);
  EXPECT_FALSE(vivo.btn1->activeSelf());
  EXPECT_FALSE(vivo.btn2->activeSelf());
  EXPECT_EQ(store().getInt("vivo_gamecenter_day"), 5);
  EXPECT_EQ(logLines(), std::vector<std::string>{" == enter=="});

  vivo.open();
  frames(1);
  ASSERT_EQ(channel->count(ChannelRequestKind::Toast), 2U);
  // The list holds other kinds of request too, so only the toasts have their text compared.
  for (const ChannelRequest& r : channel->requests) {
    if (r.kind == ChannelRequestKind::Toast) {
      EXPECT_EQ(r.text, "恭喜获得奖励");
    }
  }
  EXPECT_EQ(store().getInt("vivo_gamecenter_day"), 5);
}

// Five frames leave ample time for a reply that would normally take one.
TEST_F(VivoTest, WithoutAReportedEntryNothingChanges) {
  channel->answer = ScriptedAnswer::Silent;
  VivoScript& vivo = start();
  vivo.open();
  frames(5);
  EXPECT_TRUE(vivo.btn1->activeSelf());
  EXPECT_TRUE(vivo.btn2->activeSelf());
  // Asking for the key itself tells "never stored" apart from a stored 0.
  EXPECT_FALSE(store().hasKey("vivo_gamecenter_day"));
  EXPECT_EQ(channel->count(ChannelRequestKind::Toast), 0U);
}

}  // namespace
}  // namespace arena
