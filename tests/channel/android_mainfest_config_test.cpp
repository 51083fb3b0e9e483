// The channel's build settings and the statistics keys that must never show.

#include <stdlib.h>

#include <string>

#include "channel/android_mainfest_config.h"
#include "channel/demo.h"
#include "platform/channel/build_settings.h"
#include "platform/channel/channel_bridge.h"
#include "support/temp_dir.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using testing::EngineTest;

// The parsed text sets productName alone, so that field shows "Arena" while the others keep their
// defaults, islandscape being true by default.
TEST(AndroidMainfestConfig, PlaceholdersStandWhereTheFileSaysNothing) {
  const AndroidMainfestConfig c = AndroidMainfestConfig::from(BuildSettings::parse("productName = Arena\n"));
  EXPECT_TRUE(c.islandscape);
  EXPECT_EQ(c.productName, "Arena");
  // Pointers to the fields let one check cover the five that share a default; chinese_packageName
  // has a longer default of its own and is checked after the loop.
  for (const std::string* field : {&c.companeName, &c.packageName, &c.umentKey, &c.chinese_productName,
                                   &c.chinese_umentKey}) {
    EXPECT_EQ(*field, "aaaaaaaaaaa");
  }
  EXPECT_EQ(c.chinese_packageName, "com.example.aaaaaaaaaaa");
}

// Each value checked here differs from its default and from the other values, so a key that was
// ignored or stored in the wrong field fails one of the checks.
TEST(AndroidMainfestConfig, PublishedBuildSetsEveryField) {
  const AndroidMainfestConfig c = AndroidMainfestConfig::from(BuildSettings::parse(
      "islandscape = false\ncompaneName = Studio\nproductName = Arena\npackageName = org.arena.game\n"
      "umentKey = k1\nchinese_productName = Arena CN\nchinese_packageName = org.arena.cn\nchinese_umentKey = k2\n"));
  EXPECT_FALSE(c.islandscape);
  EXPECT_EQ(c.companeName, "Studio");
  EXPECT_EQ(c.packageName, "org.arena.game");
  EXPECT_EQ(c.umentKey, "k1");
  EXPECT_EQ(c.chinese_productName, "Arena CN");
  EXPECT_EQ(c.chinese_packageName, "org.arena.cn");
  EXPECT_EQ(c.chinese_umentKey, "k2");
}

TEST_F(EngineTest, StatisticsKeysNeverReachTheLog) {
  prefs::testing::TempDir dir;
  const auto file = dir / "arena-build.conf";
  // Keys in good lines, in a line without "=", and as a value of the wrong type.
  prefs::testing::writeBytes(file,
                             "umentKey = SECRET-one\nchinese_umentKey = SECRET-two\numentKey SECRET-three\n"
                             "advertisingType = SECRET-four\nislandscape = SECRET-five\n");
  ::setenv("ARENA_BUILD_SETTINGS", file.c_str(), 1);
  // The engine's log is handed to the reader so that anything it reports about the file lands in
  // the lists searched at the end.
  const AndroidMainfestConfig config = AndroidMainfestConfig::from(BuildSettings::read(file, &engine.log()));
  // Proves that the key was really loaded; otherwise its absence from the log would mean nothing.
  EXPECT_EQ(config.umentKey, "SECRET-one");

  // The local channel reads the same file; drive it through the test menu.
  GameObject& root = make("Demo");
  // Demo gets its fields while its parent is inactive, and the buttons are pressed after the
  // parent is switched on.
  root.setActive(false);
  auto& demo = root.addComponent<Demo>();
  demo.goodnum = make("Count", &root).addComponent<Text>();
  demo.menu = make("Menu", &root);
  root.setActive(true);
  for (void (Demo::*button)() : {&Demo::showInsert, &Demo::showVideo, &Demo::showBanner, &Demo::showNative,
                                 &Demo::hidNative, &Demo::more, &Demo::yszc, &Demo::exitgame,
                                 &Demo::enterGameCenter}) {
    (demo.*button)();
  }
  // Five seconds let delayed replies and the menu's own timers, at two and four seconds, run out
  // before the log is searched.
  advance(5);
  ::unsetenv("ARENA_BUILD_SETTINGS");

  // The text given for advertisingType is not a number, and the setting reads as 0.
  EXPECT_EQ(ChannelBridge::instance(engine).advertisingType(), 0);
  EXPECT_TRUE(logged("channel: game centre"));
  // The malformed lines must have produced errors, and the game centre line must have been logged,
  // or the search below would pass on empty lists.
  EXPECT_FALSE(errors().empty());
  for (const auto* lines : {&logLines(), &errors()}) {
    for (const std::string& line : *lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace arena
