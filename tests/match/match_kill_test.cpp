// Kills: the rewards, the profile save, respawns, and deaths by other hands.

#include <vector>

#include "arena_fixture.h"

namespace arena {
namespace {

using testing::ArenaTest;
using testing::TestRoom;

TEST_F(ArenaTest, FirstMatchEverPlaysRoomZero) {
  start();
  EXPECT_EQ(rc().RoomMoney, 10);
  EXPECT_EQ(rc().XPRate, 2);
  EXPECT_TRUE(engine.find("Spawners0") != nullptr);
  EXPECT_EQ(engine.find("Spawners1"), nullptr);  // still inactive
  EXPECT_TRUE(spawner(0).BotSpawned.exists());
  player().die("");
  EXPECT_EQ(rc().PlayAgainText->text(), "-50");
}

TEST_F(ArenaTest, StoredRoomOutsideTheTablePlaysRoomZeroAndSaysSo) {
  store().setInt("ROOM", 9);
  start();
  EXPECT_EQ(rc().RoomMoney, 10);
  EXPECT_TRUE(logged("room 9 is not in the room table; playing room 0"));
}

TEST_F(ArenaTest, KillByThePlayerCreditsTheMatchAndTheProfileAndSavesIt) {
  store().setInt("ROOM", 1);
  start();
  ArenaCharacter& first = bot(1);
  store().setInt("COINS", 5);
  profile->coinString = "5";
  clearLog();
  first.die("Player");

  EXPECT_EQ(rc().Golds, 25);
  EXPECT_EQ(rc().Kills, 1);
  EXPECT_EQ(rc().XPGain, 150);
  EXPECT_EQ(profile->coinString, "30");
  EXPECT_EQ(profile->XP, 150);
  EXPECT_EQ(store().getInt("COINS"), 30);
  EXPECT_EQ(store().getInt("XP"), 150);
  EXPECT_EQ(store().getInt("SAVENONET"), 1);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Coin25", "String5", "Coin25", "String30", "XP150", "Level1000"}));

  // The replacement comes at once, from the same spawner, on the same side.
  ArenaCharacter& next = bot(1);
  EXPECT_NE(&next, &first);
  EXPECT_TRUE(next.alive);
  EXPECT_EQ(next.SpawnPoint.get(), &spawner(1));
  EXPECT_EQ(next.gameObject().requireComponent<Actor>().side(), 1);
  EXPECT_EQ(next.transform().position(), (Vec3{0, 0, 21}));
  EXPECT_EQ(first.RoomControler.get(), &rc());
}

// A kill counted before the controller's first run starts the match then,
// so its level is the profile's, never the 0 it holds before the start.
TEST_F(ArenaTest, AKillBeforeTheMatchStartsIsCountedAtTheProfilesLevel) {
  placedBot = true;
  store().setString("SKINSDATA", "11");
  store().setInt("LEVEL", 2);
  start(false);
  ASSERT_EQ(rc().Level, 0);  // not started yet
  engine.find("PlacedBot")->requireComponent<ArenaCharacter>().die("Player");
  EXPECT_EQ(rc().Kills, 1);
  EXPECT_EQ(rc().Level, 2);
  EXPECT_EQ(rc().XPGain, 50);  // XPRate 2 * 50 / level 2
  EXPECT_EQ(store().getInt("XP"), 50);
  EXPECT_EQ(store().getInt("COINS"), 10);
  frames(2);  // the first run finds the match started and starts nothing twice
  EXPECT_EQ(rc().XPGain, 50);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ArenaTest, KillExperienceDividesByTheLevelAtTheMatchStart) {
  struct Case {
    int xpRate;
    int level;
    int perKill;
  };
  const Case cases[] = {{2, 1, 100}, {2, 3, 33}, {2, 101, 1}, {0, 1, 1}};
  for (const Case& c : cases) {
    rooms = {TestRoom{c.xpRate, 10, 0}};
    store().setString("SKINSDATA", "11");
    store().setInt("LEVEL", c.level);
    store().setInt("XP", 0);
    PlayFabLogin::playerInstance.reset();
    start();
    bot().die("Player");
    EXPECT_EQ(rc().XPGain, c.perKill) << c.xpRate << " at level " << c.level;
    EXPECT_EQ(profile->XP, c.perKill);
    engine.destroy(profile->gameObject());
    frames(1);
  }
}

TEST_F(ArenaTest, AKillWorthTwoLevelsRaisesTheProfileByOneOnly) {
  rooms = {TestRoom{100, 10, 0}};  // 5000 experience a kill at level 1
  start();
  bot().die("Player");
  EXPECT_EQ(profile->Level, 2);
  EXPECT_EQ(profile->XP, 4000);
  EXPECT_EQ(profile->XPNextLevel, 1500);
  EXPECT_EQ(store().getInt("LEVEL"), 2);
}

TEST_F(ArenaTest, LevelsStopRisingAtTheHighestLevel) {
  store().setString("SKINSDATA", "11");
  store().setInt("LEVEL", kMaxLevel);
  store().setInt("XP", xpToLeave(kMaxLevel) - 1);
  rooms = {TestRoom{100, 10, 0}};
  start();
  bot().die("Player");
  EXPECT_EQ(profile->Level, kMaxLevel);
  EXPECT_EQ(profile->XPNextLevel, xpToLeave(kMaxLevel));
  player().die("");
  for (int i = 0; i < 200 && engine.time().timeScale() > 0; ++i) frames(1);
  EXPECT_EQ(rc().Level, kMaxLevel);  // the results bar's level-up stops there too
}

TEST_F(ArenaTest, CoinCreditsStopAtTheLargestBalance) {
  start();
  profile->coinString = "2147483640";
  bot().die("Player");
  EXPECT_EQ(profile->coinString, "2147483647");
  EXPECT_EQ(store().getInt("COINS"), 2147483647);
}

TEST_F(ArenaTest, ABotKilledByAnyoneElseVanishesUnreplacedAndUncounted) {
  for (const char* attacker : {"Bot", ""}) {
    start();
    ArenaCharacter& victim = bot();
    Ref<GameObject> body = victim.gameObject();
    victim.die(attacker);
    EXPECT_EQ(rc().Kills, 0);
    EXPECT_EQ(rc().Golds, 0);
    EXPECT_EQ(spawner(0).BotSpawned.get(), body.get());  // nothing new spawned
    advance(4.9);
    EXPECT_TRUE(body.exists()) << attacker;
    advance(0.2);
    EXPECT_FALSE(body.exists()) << attacker;
    EXPECT_FALSE(spawner(0).BotSpawned.exists());
  }
}

TEST_F(ArenaTest, ASecondDeathReportIsIgnored) {
  start();
  ArenaCharacter& victim = bot();
  int told = 0;
  victim.addDeathListener([&told](Character&, const std::string&) { ++told; });
  victim.die("Player");
  victim.die("Player");
  EXPECT_EQ(rc().Kills, 1);
  EXPECT_EQ(told, 1);
}

// A listener that adds listeners while it is told (growing the list under
// it) runs to its end, and those it added are told only of a later death.
TEST_F(ArenaTest, ListenersAddedDuringADeathAreNotToldOfIt) {
  start();
  ArenaCharacter& victim = bot();
  int told = 0;
  int added = 0;
  victim.addDeathListener([&](Character& dead, const std::string& attacker) {
    for (int i = 0; i < 64; ++i) dead.addDeathListener([&added](Character&, const std::string&) { ++added; });
    told += attacker == "Player" ? 1 : 100;  // reads its capture after the list grew
  });
  victim.die("Player");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(added, 0);
  // All stay listed, the first first: brought back to life, the next death tells every one.
  victim.alive = true;
  victim.die("Player");
  EXPECT_EQ(told, 2);
  EXPECT_EQ(added, 64);
  EXPECT_TRUE(errors().empty());
}

// A bot keeps the match its spawner gave it only while that match plays: one
// whose object was switched off is looked up by name, and there is none.
TEST_F(ArenaTest, AKillAfterTheMatchStoppedIsNotCreditedToIt) {
  start();
  ArenaCharacter& target = bot();
  RoomController& match = rc();
  ASSERT_EQ(target.RoomControler.get(), &match);
  match.gameObject().setActive(false);
  EXPECT_THROW(target.die("Player"), SceneLayoutError);
  EXPECT_EQ(match.Kills, 0);
  EXPECT_EQ(match.Golds, 0);
}

TEST_F(ArenaTest, ABotWithoutASpawnerIsCreditedButNotReplaced) {
  start();
  ArenaCharacter& stray = bot();
  stray.SpawnPoint.reset();
  stray.die("Player");
  EXPECT_EQ(rc().Kills, 1);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(&spawner(0).BotSpawned->requireComponent<ArenaCharacter>(), &stray);
}

}  // namespace
}  // namespace arena
