// Reading the channel's build-settings file.

#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/channel/build_settings.h"
#include "platform/device/log.h"
#include "support/temp_dir.h"

namespace arena {
namespace {

// Checks how text becomes settings and what is logged on the way. Parsing splits the text into
// names and values and reports lines that are neither a pair, a comment nor blank; a value is
// converted only when a typed getter asks for it, and one that doesn't convert is reported and
// gives the caller's default. CapturedLog keeps the messages for comparison, and its sink holds
// the object's own address, so it must stay where it was built.
struct CapturedLog {
  CapturedLog() {
    log.addSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  Log log;
  std::vector<std::string> lines;
};

TEST(BuildSettings, ReadsNameValueLinesAndSkipsWhatIsNotOne) {
  CapturedLog out;
  const BuildSettings s = BuildSettings::parse(
      "\xEF\xBB\xBF# published build\r\n"
      "productName =  Arena Deluxe  \r\n"
      "\n"
      "   \t\n"
      "just some words\n"
      "= no name\n"
      "islandscape=false\n"
      "advertisingType = 2\n"
      "productName = Arena\n"
      "empty =\n",
      &out.log);
  EXPECT_EQ(s.text("productName", "x"), "Arena");  // the last line for a name wins
  // The first line shows that a byte order mark doesn't hide a comment sign, and that carriage
  // returns are stripped.
  EXPECT_FALSE(s.flag("islandscape", true));
  EXPECT_EQ(s.integer("advertisingType", 0), 2);
  // An empty value still counts as present, so the fallback is not used for it.
  EXPECT_TRUE(s.has("empty"));
  EXPECT_EQ(s.text("empty", "x"), "");
  EXPECT_EQ(s.text("companeName", "fallback"), "fallback");
  EXPECT_FALSE(s.has("# published build"));
  // Comments and blank lines are counted though not reported, which makes the two bad lines
  // numbers 5 and 6.
  EXPECT_EQ(out.lines, (std::vector<std::string>{"build settings: line 5 is not \"name = value\"; ignored",
                                                 "build settings: line 6 is not \"name = value\"; ignored"}));
}

TEST(BuildSettings, MalformedValuesKeepTheDefaultAndAreReportedWithoutTheirValue) {
  CapturedLog out;
  const BuildSettings s =
      BuildSettings::parse("islandscape = yes\nadvertisingType = 2x\nbig = 99999999999\n", &out.log);
  EXPECT_TRUE(s.flag("islandscape", true));
  // The whole value must be a number, so 2x is not read as 2, and 99999999999 is refused for not
  // fitting instead of being cut down.
  EXPECT_EQ(s.integer("advertisingType", 7), 7);
  EXPECT_EQ(s.integer("big", 1), 1);
  EXPECT_EQ(out.lines,
            (std::vector<std::string>{"build settings: islandscape is not true or false; the default stands",
                                      "build settings: advertisingType is not a whole number; the default stands",
                                      "build settings: big is not a whole number; the default stands"}));
}

TEST(BuildSettings, MissingFileGivesEveryDefaultAndAnExistingOneIsRead) {
  prefs::testing::TempDir dir;
  const BuildSettings none = BuildSettings::read(dir / "absent.conf");
  EXPECT_EQ(none.integer("advertisingType", 0), 0);
  EXPECT_TRUE(none.flag("islandscape", true));

  prefs::testing::writeBytes(dir / "arena-build.conf", "advertisingType = 1\n");
  EXPECT_EQ(BuildSettings::read(dir / "arena-build.conf").integer("advertisingType", 0), 1);
}

TEST(BuildSettings, TheEnvironmentCanNameTheFile) {
  ::setenv("ARENA_BUILD_SETTINGS", "/opt/arena/channel.conf", 1);
  // The variable belongs to the whole process, so it is removed again before the default name is
  // checked.
  EXPECT_EQ(BuildSettings::defaultPath(), "/opt/arena/channel.conf");
  ::unsetenv("ARENA_BUILD_SETTINGS");
  EXPECT_EQ(BuildSettings::defaultPath().filename(), "arena-build.conf");
}

}  // namespace
}  // namespace arena
