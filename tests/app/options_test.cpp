// The command line: what each form means, and one clear error for bad input.

#include <gtest/gtest.h>

#include "app/options.h"

namespace arena::app {
namespace {

// Matches and room are set away from the 3 and the empty room that a call without arguments gives,
// so a flag that was accepted but not stored would show up here.
TEST(Options, PlayTakesItsSettings) {
  const Options o = parseOptions({"play", "--headless", "--matches", "5", "--room", "2", "--seed", "77", "--fps", "30",
                                  "--profile", "/tmp/p", "--verbose"});
  EXPECT_EQ(o.command, Command::Play);
  // Naming play clears defaulted, although no arguments lead to the same command.
  EXPECT_FALSE(o.defaulted);
  EXPECT_EQ(o.matches, 5);
  EXPECT_EQ(o.room, 2);
  EXPECT_EQ(o.seed, 77U);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.profile, "/tmp/p");
  EXPECT_TRUE(o.verbose);
}

TEST(Options, WindowFlags) {
  const Options o = parseOptions({"play", "--window", "--autopilot", "--touch", "--screenshot", "shots"});
  EXPECT_TRUE(o.window);
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(o.autopilot);
  EXPECT_TRUE(o.touch);
  EXPECT_EQ(o.screenshots, "shots");
  EXPECT_FALSE(parseOptions({"play", "--window", "--headless"}).window);  // the last one counts
}

// An empty list is valid input, not a usage error; defaulted is what tells it apart from a typed
// play.
TEST(Options, NoArgumentsPlaysAsANewcomerWould) {
  const Options o = parseOptions({});
  EXPECT_EQ(o.command, Command::Play);
  EXPECT_TRUE(o.defaulted);
  EXPECT_EQ(o.matches, 3);
  EXPECT_FALSE(o.room.has_value());
  // The first word may be an option: play is then implied, and the option still takes its value.
  EXPECT_EQ(parseOptions({"--profile", "/x"}).profile, "/x");
}

TEST(Options, PrefsCommands) {
  EXPECT_EQ(parseOptions({"prefs", "dump", "--profile", "/p"}).command, Command::PrefsDump);
  const Options set = parseOptions({"prefs", "set", "COINS", "int", "500"});
  EXPECT_EQ(set.command, Command::PrefsSet);
  EXPECT_EQ(set.key, "COINS");
  EXPECT_EQ(set.type, "int");
  // The value stays text at this stage, "500" and not 500, with the type carried beside it.
  EXPECT_EQ(set.value, "500");
  // Options may stand between the words; after "--" a word may start with dashes.
  const Options between = parseOptions({"prefs", "set", "COINS", "int", "--profile", "/p", "5"});
  EXPECT_EQ(between.value, "5");
  EXPECT_EQ(between.profile, "/p");
  EXPECT_EQ(parseOptions({"prefs", "set", "NOTE", "string", "--", "--x"}).value, "--x");
  // A single dash does not make a word an option, so a negative number needs no "--" before it,
  // unlike "--x" above.
  EXPECT_EQ(parseOptions({"prefs", "set", "COINS", "int", "-1"}).value, "-1");
  const Options exported = parseOptions({"profile", "export", "copy.txt", "--profile", "/p"});
  EXPECT_EQ(exported.command, Command::ProfileExport);
  EXPECT_EQ(exported.file, "copy.txt");
  EXPECT_EQ(parseOptions({"profile", "import", "copy.txt"}).command, Command::ProfileImport);
  EXPECT_TRUE(parseOptions({"profile", "reset", "--yes"}).confirmed);
  // Leaving out --yes does not throw. The command parses with confirmed false, so whoever runs it
  // has to look at the flag.
  EXPECT_FALSE(parseOptions({"profile", "reset"}).confirmed);
  EXPECT_EQ(parseOptions({"rooms"}).command, Command::Rooms);
  // These two are spelled like options but select a command of their own.
  EXPECT_EQ(parseOptions({"--help"}).command, Command::Help);
  EXPECT_EQ(parseOptions({"--version"}).command, Command::Version);
}

// Messages are compared whole, so rewording one in the parser means changing its row here.
TEST(Options, BadInputGetsOneClearMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Options are checked against the command: --matches belongs to play but is unknown to rooms and
  // profile. An option's value is never counted as a word, so in "prefs set COINS int --profile
  // /p" the /p goes to --profile and VALUE is still missing.
  const Case cases[] = {
      {{"fly"}, "unknown command 'fly'"},
      {{"play", "--speed"}, "unknown option '--speed'"},
      {{"play", "--matches"}, "--matches needs a value"},
      {{"play", "--matches", "lots"}, "--matches needs a whole number from 0 to 1000, not 'lots'"},
      {{"play", "--matches", "-1"}, "--matches needs a whole number from 0 to 1000, not '-1'"},
      {{"play", "--fps", "0"}, "--fps needs a whole number from 10 to 1000, not '0'"},
      {{"play", "--seed", "12x"}, "--seed needs a whole number from 0 to 9223372036854775807, not '12x'"},
      {{"play", "--profile", ""}, "--profile needs a folder"},
      {{"prefs"}, "prefs needs 'dump' or 'set'"},
      {{"prefs", "set", "COINS", "int"}, "prefs set needs KEY TYPE VALUE"},
      {{"prefs", "set", "COINS", "long", "5"}, "prefs set: TYPE must be int, float or string, not 'long'"},
      {{"rooms", "--matches", "2"}, "unknown option '--matches'"},
      {{"prefs", "set", "COINS", "int", "--profile", "/p"}, "prefs set needs KEY TYPE VALUE"},
      {{"prefs", "set", "COINS", "int", "5", "6"}, "unexpected '6'"},
      {{"--version", "--bogus"}, "unknown option '--bogus'"},
      {{"--help", "now"}, "unknown option 'now'"},
      {{"profile"}, "profile needs 'export FILE', 'import FILE' or 'reset --yes'"},
      {{"profile", "export"}, "profile export needs a FILE"},
      {{"profile", "import", "a", "b"}, "unexpected 'b'"},
      {{"profile", "reset", "--yes", "--matches", "2"}, "unknown option '--matches'"},
  };
  for (const Case& c : cases) {
    try {
      parseOptions(c.args);
      // Reached only when parsing returned normally; without it, bad input that was accepted would
      // pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const UsageError& e) {
      // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace arena::app
