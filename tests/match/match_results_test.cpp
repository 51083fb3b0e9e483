// The end of a match: the results panel, the counting experience bar with
// its level-up pauses, playing again, going home and quitting.

#include "arena_fixture.h"

namespace arena {
namespace {

using testing::ArenaTest;
using testing::TestRoom;

class ResultsTest : public ArenaTest {
 protected:
  // Runs frames until the bar stops or the game pauses, at most `limit`.
  void runBar(int limit = 400) {
    for (int i = 0; i < limit && (rc().End || engine.time().timeScale() > 0); ++i) {
      frames(1);
      if (!rc().End && engine.time().timeScale() == 0) return;
    }
  }
  float bar() { return rc().Barupto->value(); }
  bool levelUpShown() { return rc().LevelUpPanel->activeSelf(); }
};

TEST_F(ResultsTest, DeathWithoutAKillShowsNothingEarnedAndTheBarStays) {
  store().setString("SKINSDATA", "11");
  store().setInt("XP", 300);
  start();
  player().die("Bot");
  EXPECT_TRUE(rc().DeadPanel->activeSelf());
  EXPECT_EQ(rc().KillText->text(), "0");
  EXPECT_EQ(rc().CoinsText->text(), "0");
  EXPECT_FLOAT_EQ(bar(), 0.3F);
  runBar();
  EXPECT_FLOAT_EQ(bar(), 0.3F);
  EXPECT_FALSE(levelUpShown());
  EXPECT_EQ(engine.time().timeScale(), 1.0F);
  EXPECT_EQ(store().getInt("SAVENONET"), 1);
}

TEST_F(ResultsTest, TheBarRisesByTenthsToTheEarnedRatio) {
  start();
  for (int i = 0; i < 4; ++i) bot().die("Player");  // 400 of 1000
  player().die("");
  EXPECT_FLOAT_EQ(bar(), 0.0F);
  std::vector<float> seen;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    if (seen.empty() || seen.back() != bar()) seen.push_back(bar());
  }
  ASSERT_GE(seen.size(), 4U);
  EXPECT_NEAR(seen[1], 0.1F, 1e-6F);
  EXPECT_NEAR(seen.back(), 0.4F, 1e-5F);  // and no further
  EXPECT_FALSE(rc().End);
  EXPECT_FALSE(levelUpShown());
}

TEST_F(ResultsTest, ExperienceExactlyAtTheThresholdLevelsUpWithNothingLeft) {
  rooms = {TestRoom{10, 10, 0}};  // 500 a kill
  start();
  bot().die("Player");
  bot().die("Player");
  player().die("");
  runBar();
  EXPECT_TRUE(levelUpShown());
  EXPECT_EQ(engine.time().timeScale(), 0.0F);
  EXPECT_TRUE(logged("UPOU"));
  EXPECT_EQ(rc().XPGain, 0);
  EXPECT_EQ(rc().Level, 2);
  EXPECT_EQ(rc().XptoNext, 1500);
  EXPECT_FLOAT_EQ(bar(), 1.0F);  // kept: no step counts a rest
  rc().Play();
  frames(20);
  EXPECT_FLOAT_EQ(bar(), 1.0F);
  EXPECT_FALSE(rc().End);
}

TEST_F(ResultsTest, TwoThresholdsPauseTwiceAndCountTheRestInBetween) {
  rooms = {TestRoom{30, 10, 0}};  // 1500 a kill: two kills pass 1000 and then 1500
  start();
  bot().die("Player");
  bot().die("Player");
  player().die("");
  runBar();
  ASSERT_TRUE(levelUpShown());
  EXPECT_EQ(rc().XPGain, 2000);
  EXPECT_FLOAT_EQ(bar(), 0.0F);  // emptied to count the rest after the pause
  frames(30);
  EXPECT_FLOAT_EQ(bar(), 0.0F);  // time stands still until continue

  rc().LevelUpPanel->setActive(false);
  rc().Play();
  runBar();
  EXPECT_TRUE(levelUpShown());  // the second level-up
  EXPECT_EQ(rc().Level, 3);
  EXPECT_EQ(rc().XPGain, 500);
  EXPECT_EQ(engine.time().timeScale(), 0.0F);
  rc().Play();
  runBar();
  EXPECT_NEAR(bar(), 0.3F, 1e-5F);  // 500 of 2000, rounded up to the next tenth
  EXPECT_FALSE(rc().End);
}

TEST_F(ResultsTest, PlayingAgainChargesTheFeeAndReloadsTheArena) {
  start();
  for (const int coins : {50, 49}) {
    store().setInt("COINS", coins);
    profile->coinString = std::to_string(coins);
    player().die("");
    rc().RestartGame();
    frames(1);
    if (coins == 50) {
      EXPECT_EQ(profile->coinString, "0");
      EXPECT_EQ(store().getInt("COINS"), 0);
      EXPECT_EQ(rc().Kills, 0);  // a new controller in the reloaded arena
      EXPECT_FALSE(rc().DeadPanel->activeSelf());
    } else {
      EXPECT_TRUE(rc().NoCoin->activeSelf());
      EXPECT_EQ(store().getInt("COINS"), 49);
      EXPECT_TRUE(rc().DeadPanel->activeSelf());
    }
  }
}

TEST_F(ResultsTest, LeavingDuringALevelUpPauseStartsTheNextSceneWithTimeRunning) {
  rooms = {TestRoom{20, 10, 0}};
  start();
  bot().die("Player");
  player().die("");
  runBar();
  ASSERT_EQ(engine.time().timeScale(), 0.0F);
  rc().OnHome();
  frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(engine.time().timeScale(), 1.0F);
}

TEST_F(ResultsTest, QuittingWhileAliveEndsTheMatchOnceAndShowsTheResultsAgain) {
  start();
  bot().die("Player");
  int deaths = 0;
  player().addDeathListener([&deaths](Character&, const std::string&) { ++deaths; });
  rc().OnQuit();
  EXPECT_FALSE(player().alive);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(rc().KillText->text(), "1");
  EXPECT_TRUE(rc().End);
  rc().OnQuit();  // after the death: the hook ignores it, the results repeat
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(rc().KillText->text(), "1");
}

}  // namespace
}  // namespace arena
