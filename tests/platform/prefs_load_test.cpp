/*
 * Checks how a profile is loaded from its main file and backup when one or both are missing,
 * damaged, unreadable or not plain files. A test typically puts bytes into a temporary folder,
 * loads the profile with a fixed time, and then compares the entries, the notices for the player
 * and what is left in the folder. Damaged files are expected to survive under a name with
 * ".damaged-" in it, so both the returned state and the folder matter. The tests run on the real
 * file system; a faulty wrapper around it supplies errors that are hard to cause for real, and
 * records calls. Several messages are compared word for word, so a change of wording in the loader
 * has to be made here too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <regex>

#include "platform/prefs/atomic_save.h"
#include "platform/prefs/faulty_file_system.h"
#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_error.h"
#include "platform/prefs/profile_load.h"
#include "support/temp_dir.h"

namespace arena::prefs {
namespace {

using testing::readBytes;
using testing::writeBytes;

const Entries kGood{{"coins", 100}, {"level", 3}};
// A fixed time makes repeated loads ask for the same set-aside name, which the test of name
// collisions depends on.
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// GoogleTest builds a new fixture for each test, so files never carry over from one test to
// another; within a test they stay until the test removes them.
class PrefsLoad : public ::testing::Test {
 protected:
  // Leaves a main file and a backup that both hold kGood.
  void saveGoodTwice() {
    // A false result means the save succeeded. The second save turns the file of the first into
    // the backup. A failing ASSERT here leaves only this helper, and the calling test goes on.
    ASSERT_FALSE(saveAtomically(fs, paths, encodeProfile(kGood)));
    ASSERT_FALSE(saveAtomically(fs, paths, encodeProfile(kGood)));
  }
  // Leaves the mode at its default, under which damaged files may be moved; tests that need
  // another mode or file system call loadProfile themselves.
  LoadedProfile load() { return loadProfile(fs, paths, kNow); }

  // Files in the folder whose names start with `prefix` + ".damaged-".
  std::vector<std::filesystem::path> setAside(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      // rfind with position 0 is a "starts with" test. Because ".damaged-" must follow the prefix
      // directly, "prefs.txt" does not pick up the files set aside from "prefs.txt.bak".
      if (e.path().filename().string().rfind(prefix + ".damaged-", 0) == 0) found.push_back(e.path());
    }
    // A directory is listed in no fixed order, so the names are sorted before tests index into
    // them.
    std::sort(found.begin(), found.end());
    return found;
  }

  // The order of declaration matters: paths is initialised from dir, so dir has to come first.
  testing::TempDir dir;
  PosixFileSystem fs;
  ProfilePaths paths{dir.path()};
};

// One way to spoil the main file. The text in said must follow "Your profile file " directly;
// where it stops before the closing bracket, the rest of the reason is left unchecked.
struct Damage {
  const char* name;
  std::string bytes;
  const char* said;  // what the notice must say about it
};

// Builds the cases from a valid encoding, so the truncated and flipped ones differ from a good
// file only in the damage itself.
std::vector<Damage> damages() {
  const std::string good = encodeProfile(kGood);
  std::string flipped = good;
  // The header "arena-profile 2" and its newline fill bytes 0 to 15, so byte 20 lies behind it.
  // The header stays readable and the checksum has to catch the changed bit.
  flipped[20] = static_cast<char>(flipped[20] ^ 0x04);
  // The reasons show what is judged first: the version 7 file has no end line or checksum either,
  // yet it is reported as newer and not as cut short.
  return {
      {"truncated", good.substr(0, good.size() / 2), "was damaged (the file was cut short"},
      {"bit flip", flipped, "was damaged (the checksum does not match"},
      {"empty", "", "was damaged (the file is empty)"},
      {"nonsense", "{\"coins\": 9999}\n", "was damaged (line 1: not an Arena profile"},
      {"newer version", "arena-profile 7\nwhatever\n", "was made by a newer version of Arena"},
  };
}

TEST_F(PrefsLoad, DamagedMainIsSetAsideAndTheBackupUsed) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.name);
    // Empties the folder for the next case. A file set aside in an earlier round would break the
    // count of one, and would already hold the name for this fixed time.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    saveGoodTwice();
    const std::string backupBefore = readBytes(paths.backup);
    writeBytes(paths.main, d.bytes);

    const LoadedProfile loaded = load();
    EXPECT_EQ(loaded.entries, kGood);
    ASSERT_EQ(loaded.notices.size(), 1U);
    const auto aside = setAside("prefs.txt");
    ASSERT_EQ(aside.size(), 1U);
    // Only the shape of the stamp is checked, so the result does not depend on the time zone.
    // regex_match needs the whole name to fit, so a "-2" suffix would fail here.
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), std::regex(R"(prefs\.txt\.damaged-\d{8}-\d{6})")));
    EXPECT_EQ(readBytes(aside[0]), d.bytes);
    // After falling back to the backup, the loader leaves no main file behind. This differs from a
    // damaged save record, where the main file is written anew.
    EXPECT_FALSE(std::filesystem::exists(paths.main));
    EXPECT_EQ(readBytes(paths.backup), backupBefore);
    EXPECT_EQ(loaded.notices[0].rfind("Your profile file " + std::string(d.said), 0), 0U) << loaded.notices[0];
    EXPECT_NE(loaded.notices[0].find("it was kept as " + aside[0].string() + " and the last good copy was loaded."),
              std::string::npos)
        << loaded.notices[0];
  }
}

TEST_F(PrefsLoad, BothDamagedAreKeptAndANewProfileStarts) {
  writeBytes(paths.main, "arena-profile 1\nint \"coins\" 5\n");
  writeBytes(paths.backup, "garbage");
  const LoadedProfile loaded = load();
  EXPECT_TRUE(loaded.entries.empty());
  ASSERT_EQ(loaded.notices.size(), 1U);
  const auto mainAside = setAside("prefs.txt");
  const auto backupAside = setAside("prefs.txt.bak");
  ASSERT_EQ(mainAside.size(), 1U);
  ASSERT_EQ(backupAside.size(), 1U);
  EXPECT_EQ(readBytes(mainAside[0]), "arena-profile 1\nint \"coins\" 5\n");
  EXPECT_EQ(readBytes(backupAside[0]), "garbage");
  EXPECT_EQ(loaded.notices[0], "Your profile file was damaged (the file was cut short after line 2: it has no end line); it was kept as " +
                                   mainAside[0].string() + ". Its backup was damaged (line 1: not an Arena profile: the first line should be 'arena-profile 2') too; it was kept as " +
                                   backupAside[0].string() + ". A new profile was started.");
}

// The steps build on each other. Loading the junk moves it aside, and that is why the last load
// finds the main file missing without the test removing it.
TEST_F(PrefsLoad, SaysWhatHappenedWhenOnlyOneFileIsThere) {
  {
    // With neither file there, this is a first start: an empty profile and nothing to tell the
    // player.
    const LoadedProfile fresh = load();
    EXPECT_TRUE(fresh.entries.empty());
    EXPECT_TRUE(fresh.notices.empty());
  }
  writeBytes(paths.main, "junk");
  const LoadedProfile noBackup = load();
  EXPECT_TRUE(noBackup.entries.empty());
  ASSERT_EQ(noBackup.notices.size(), 1U);
  EXPECT_NE(noBackup.notices[0].find("There was no earlier copy, so a new profile was started."), std::string::npos);

  writeBytes(paths.backup, encodeProfile(kGood));
  const LoadedProfile mainMissing = load();
  EXPECT_EQ(mainMissing.entries, kGood);
  ASSERT_EQ(mainMissing.notices.size(), 1U);
  EXPECT_EQ(mainMissing.notices[0],
            "Your profile file " + paths.main.string() + " was missing and the last good copy was loaded.");
}

TEST_F(PrefsLoad, NeverOverwritesAnEarlierDamagedFile) {
  writeBytes(paths.main, "first damage");
  (void)load();
  writeBytes(paths.main, "second damage");
  (void)load();  // the same second: the name is taken
  writeBytes(paths.main, "third damage");
  (void)load();
  // A bare name sorts before the same name with a suffix, so the sorted list is also the order in
  // which the damage happened.
  const auto aside = setAside("prefs.txt");
  ASSERT_EQ(aside.size(), 3U);
  EXPECT_EQ(readBytes(aside[0]), "first damage");
  EXPECT_EQ(aside[1].string(), aside[0].string() + "-2");
  EXPECT_EQ(readBytes(aside[1]), "second damage");
  EXPECT_EQ(readBytes(aside[2]), "third damage");
}

// Starting with an empty profile after such an error could later cost the player the real one, so
// the loader must throw and leave the file where it is.
TEST_F(PrefsLoad, RefusesToGoOnWhenAFileCannotBeReadOrSetAside) {
  writeBytes(paths.main, "damaged");
  FaultyFileSystem faulty(fs);
  faulty.faultOn(FileOp::ReadFile, {Fault::Mode::Fail, std::errc::io_error, false});
  try {
    (void)loadProfile(faulty, paths, kNow);
    ADD_FAILURE() << "expected a ProfileError";
  } catch (const ProfileError& e) {
    // The last words are the system's own text for the error, in the spelling of glibc; another C
    // library may word it differently.
    EXPECT_EQ(std::string(e.what()), "Could not read the profile file " + paths.main.string() + ": Input/output error");
  }

  faulty.faultOn(FileOp::MoveAside, {Fault::Mode::Fail, std::errc::read_only_file_system, false});
  EXPECT_THROW((void)loadProfile(faulty, paths, kNow), ProfileError);
  EXPECT_EQ(readBytes(paths.main), "damaged");
  EXPECT_TRUE(setAside("prefs.txt").empty());
}

// A profile file of three saves on top of the whole profile.
std::string threeSaves(std::vector<Entries>& states) {
  // states[i] is the profile after i records: coins go from 100 to 160, then level from 3 to 4,
  // then coins from 160 to 250. Level 4 therefore first appears in record 2.
  states = {kGood, {{"coins", 160}, {"level", 3}}, {{"coins", 160}, {"level", 4}}, {{"coins", 250}, {"level", 4}}};
  std::string text = encodeProfile(states[0]);
  // A record is encoded against the state just before it, so the records only make sense in this
  // order.
  for (std::size_t i = 1; i < states.size(); ++i) text += encodeRecord(states[i - 1], states[i]);
  return text;
}

TEST_F(PrefsLoad, ADamagedRecordWithSavesAfterItIsKeptAsideAndTheSavesBeforeItLoad) {
  saveGoodTwice();
  const std::string backupBefore = readBytes(paths.backup);
  std::vector<Entries> states;
  std::string text = threeSaves(states);
  // One character of the second record changed: "level" 4 becomes 5.
  const std::size_t second = text.find("int \"level\" 4");
  ASSERT_NE(second, std::string::npos);
  text[second + 13] = '5';
  writeBytes(paths.main, text);

  const LoadedProfile loaded = load();
  // Coins 160 and level 3 show where loading stopped. The backup would have given coins 100, and
  // applying the intact third record would have given 250.
  EXPECT_EQ(loaded.entries, states[1]);
  const auto aside = setAside("prefs.txt");
  ASSERT_EQ(aside.size(), 1U);
  EXPECT_EQ(readBytes(aside[0]), text);
  ASSERT_EQ(loaded.notices.size(), 1U);
  EXPECT_EQ(loaded.notices[0], "Your profile file was damaged (line 7: save record 2 does not match its checksum, and "
                               "later saves follow it); it was kept as " +
                                   aside[0].string() + " and your progress up to the damaged save was loaded.");
  // The main file now holds that state whole, the backup is as it was, and the next start is silent.
  EXPECT_EQ(readBytes(paths.main), encodeProfile(states[1]));
  EXPECT_EQ(readBytes(paths.backup), backupBefore);
  const LoadedProfile again = load();
  EXPECT_EQ(again.entries, states[1]);
  EXPECT_TRUE(again.notices.empty());
}

TEST_F(PrefsLoad, ARecordCutShortAtTheEndIsSilent) {
  std::vector<Entries> states;
  const std::string text = threeSaves(states);
  // Both cuts end inside the last record, so the third save is lost and the state after the
  // second, coins 160 and level 4, is loaded. With nothing after the broken record, it counts as
  // an unfinished save and not as damage.
  for (const std::size_t cut : {std::size_t{3}, std::size_t{12}}) {
    writeBytes(paths.main, text.substr(0, text.size() - cut));
    const LoadedProfile loaded = load();
    EXPECT_EQ(loaded.entries, states[2]);
    EXPECT_TRUE(loaded.notices.empty());
    EXPECT_TRUE(setAside("prefs.txt").empty());
  }
}

// Only regular files are read, up to a size no real profile comes near; a
// pipe, a folder, a device or a huge file in their place is damage, not a hang
// or a crash. A symbolic link is never followed.
TEST_F(PrefsLoad, AnythingButARegularFileIsDamage) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* said;
  };
  // The functions run later, once the folder has been emptied. Opening a pipe to read normally
  // blocks until a writer comes, so a loader that did so would hang the test instead of failing
  // it.
  const Case cases[] = {
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(paths.main.c_str(), 0644), 0); }, "it is a named pipe"},
      {"a folder", [&] { std::filesystem::create_directory(paths.main); }, "it is a folder"},
      {"too large",
       [&] {
         std::ofstream out(paths.main, std::ios::binary);
         out << encodeProfile(kGood);
         // Writing one byte at offset kMaxProfileBytes + 1 makes the file kMaxProfileBytes + 2
         // bytes long without writing the gap. It still begins with a whole valid profile, so only
         // its size can be the reason for refusal.
         out.seekp(static_cast<std::streamoff>(kMaxProfileBytes) + 1);
         out << 'x';
       },
       "it is larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all is needed because a folder may have been set aside in the round before; it also
    // removes the profile folder itself, which is then made again.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    writeBytes(paths.backup, encodeProfile(kGood));
    c.make();
    const LoadedProfile loaded = load();
    EXPECT_EQ(loaded.entries, kGood);
    ASSERT_EQ(loaded.notices.size(), 1U);
    EXPECT_NE(loaded.notices[0].find(std::string("was damaged (") + c.said + ", not a profile file)"),
              std::string::npos)
        << loaded.notices[0];
    EXPECT_EQ(setAside("prefs.txt").size(), 1U);
  }
  // A character device (a link to /dev/zero is refused as a link, below).
  std::filesystem::remove_all(dir.path());
  std::filesystem::create_directories(dir.path());
  // Asks the file system directly, with no profile involved. Reading /dev/zero never reaches an
  // end, so the device has to be recognised by its type.
  ReadResult zero = fs.readFile("/dev/zero");
  EXPECT_EQ(zero.unfit, "a device");
  EXPECT_TRUE(zero.bytes.empty());
}

// A link is an error even though a good backup is there: the loader neither falls back nor moves
// the link aside, in either mode.
TEST_F(PrefsLoad, ASymbolicLinkIsRefusedAndNothingIsChanged) {
  saveGoodTwice();
  const std::string backupBefore = readBytes(paths.backup);
  testing::TempDir elsewhere;
  const std::filesystem::path outside = elsewhere / "prefs.txt";
  writeBytes(outside, encodeProfile({{"coins", 7}}));
  // The targets are a valid profile, a name that does not exist and a device. The refusal must
  // come from the link itself, whatever it leads to; following the first one would quietly load
  // coins 7.
  for (const std::filesystem::path& target : {outside, elsewhere / "gone", std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(target.string());
    // Removes the link of the round before and not its target, since remove does not follow links.
    std::filesystem::remove(paths.main);
    std::filesystem::create_symlink(target, paths.main);
    for (const LoadMode mode : {LoadMode::Recover, LoadMode::Inspect}) {
      try {
        (void)loadProfile(fs, paths, kNow, mode);
        ADD_FAILURE() << "expected a ProfileError";
      } catch (const ProfileError& e) {
        EXPECT_EQ(std::string(e.what()), "The profile file " + paths.main.string() + " is a symbolic link to " +
                                             target.string() +
                                             ". Arena keeps its files in the profile folder itself and does not "
                                             "follow links there: put the file itself in its place, or use "
                                             "--profile DIR with the folder it is in.");
      }
    }
    // is_symlink looks at the link itself, so it also holds for the target that does not exist,
    // where exists() would say false.
    EXPECT_TRUE(std::filesystem::is_symlink(paths.main));
    EXPECT_EQ(readBytes(paths.backup), backupBefore);
    EXPECT_EQ(readBytes(outside), encodeProfile({{"coins", 7}}));
    EXPECT_TRUE(setAside("prefs.txt").empty());
  }
}

// Inspecting reports what loading would recover, and touches nothing.
TEST_F(PrefsLoad, InspectingChangesNothing) {
  saveGoodTwice();
  std::vector<Entries> states;
  std::string text = threeSaves(states);
  text[text.find("int \"level\" 4") + 13] = '5';
  for (const std::string& mainBytes : {text, std::string("junk")}) {
    writeBytes(paths.main, mainBytes);
    // No fault is set here; the wrapper serves only to record the calls, which must all be reads.
    FaultyFileSystem watched(fs);
    const LoadedProfile seen = loadProfile(watched, paths, kNow, LoadMode::Inspect);
    // The two inputs take different routes: a damaged record still yields the saves before it from
    // the main file, while junk yields nothing and the backup is used.
    EXPECT_EQ(seen.entries, mainBytes == text ? states[1] : kGood);
    ASSERT_EQ(seen.notices.size(), 1U);
    EXPECT_NE(seen.notices[0].find("it was left as it is (this only looks"), std::string::npos) << seen.notices[0];
    for (const std::string& call : watched.calls()) EXPECT_EQ(call.rfind("readFile ", 0), 0U) << call;
    EXPECT_EQ(readBytes(paths.main), mainBytes);
    EXPECT_TRUE(setAside("prefs.txt").empty());
  }
}

}  // namespace
}  // namespace arena::prefs
