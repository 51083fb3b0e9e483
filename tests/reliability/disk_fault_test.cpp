// A disk that fills up, fails or turns read-only while the game is played:
// the old file stays as it was, the player is told once, the game goes on in
// memory, the next change is saved afresh, and a failed last save is exit 5.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "platform/prefs/faulty_file_system.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"
#include "reliability_fixture.h"
#include "support/temp_dir.h"

namespace arena::reliability {
namespace {

using prefs::Fault;
using prefs::FileOp;
using prefs::testing::TempDir;
using prefs::testing::readBytes;

const std::string kCannotSave = "Could not save your progress to ";
const std::string kWorksAgain = "Saving works again; your progress is saved.";

struct Played {
  int exitCode = 0;
  std::vector<std::string> lines;
  long count(const std::string& prefix) const {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

// Plays in this process through `fs`; `onLine` sees every transcript line as
// it is printed, so a test can break or mend the disk at a chosen moment.
template <class OnLine>
Played playThrough(prefs::FileSystem& fs, const TempDir& dir, std::vector<std::string> args, OnLine onLine) {
  std::vector<std::string> full{"play", "--headless", "--profile", dir.path().string(), "--match-seconds", "60"};
  full.insert(full.end(), args.begin(), args.end());
  app::Options options = app::parseOptions(full);
  options.fileSystem = &fs;
  Played played;
  played.exitCode = app::playHeadless(options, [&](const std::string& line) {
    played.lines.push_back(line);
    onLine(line);
  });
  return played;
}

prefs::Entries stored(const TempDir& dir) {
  prefs::PosixFileSystem fs;
  prefs::OpenedProfile opened = prefs::openProfile(dir.path(), fs);
  EXPECT_TRUE(opened.notices.empty()) << opened.notices.front();
  return std::move(opened.entries);
}

// A trouble hits every call of its kinds from the moment it starts: a full
// disk refuses rewrites and appends alike.
struct DiskTrouble {
  const char* name;
  std::vector<FileOp> ops;
  Fault fault;

  void start(prefs::FaultyFileSystem& fs) const {
    for (const FileOp op : ops) fs.faultOn(op, fault, true);
  }
};

const DiskTrouble kTroubles[] = {
    {"disk full while writing", {FileOp::WriteFile, FileOp::WriteAt},
     {Fault::Mode::Fail, std::errc::no_space_on_device, false}},
    {"disk full half-way through a write", {FileOp::WriteFile, FileOp::WriteAt},
     {Fault::Mode::Fail, std::errc::no_space_on_device, true}},
    {"I/O error on flush", {FileOp::SyncFile, FileOp::SyncData}, {Fault::Mode::Fail, std::errc::io_error, false}},
    {"read-only on rename or record", {FileOp::Replace, FileOp::WriteAt},
     {Fault::Mode::Fail, std::errc::read_only_file_system, false}},
};

// The writer saves on its own time: it looks for a change every few
// milliseconds, while a headless frame takes microseconds, so a whole match
// can pass before it tries. Holding the game here until the writer has run
// into the trouble makes the notice come before the next kill.
void waitForTheWriter(const prefs::FaultyFileSystem& fs, std::size_t callsBefore, const DiskTrouble& trouble) {
  const auto hit = [&] {
    const std::vector<std::string> calls = fs.calls();
    for (std::size_t i = callsBefore; i < calls.size(); ++i) {
      for (const FileOp op : trouble.ops) {
        if (calls[i].rfind(std::string(prefs::fileOpName(op)) + " ", 0) == 0) return true;
      }
    }
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!hit() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The file from before is intact: all its bytes are still there, followed at
// most by part of a save record, which is never read.
void expectIntact(const std::filesystem::path& file, const std::string& before) {
  const std::string now = readBytes(file);
  EXPECT_EQ(now.substr(0, before.size()), before);
}

// The disk breaks in the lobby and mends at the kill after the writer met
// the trouble (the writer runs on its own thread, so the test holds the game
// until it has; mending waits no longer for the notice, which a busy machine
// may print only after the last kill): the run ends exactly as a run on a
// healthy disk with the same seed would.
TEST(DiskFaults, TroubleMidGameIsToldOnceAndTheNextChangeIsSaved) {
  for (const DiskTrouble& trouble : kTroubles) {
    SCOPED_TRACE(trouble.name);
    TempDir healthy;
    prefs::PosixFileSystem posix;
    ASSERT_EQ(playThrough(posix, healthy, {"--matches", "1", "--room", "0", "--seed", "4"}, [](auto&) {}).exitCode, 0);

    TempDir dir;
    prefs::FaultyFileSystem faulty(posix);
    bool started = false;
    bool met = false;  // the writer has met the trouble: that save fails, whenever its notice is printed
    std::size_t callsBefore = 0;
    const Played run = playThrough(faulty, dir, {"--matches", "1", "--room", "0", "--seed", "4"},
                                   [&](const std::string& line) {
                                     const bool kill = line.rfind("  kill ", 0) == 0;
                                     if (line.rfind("lobby:", 0) == 0) {
                                       trouble.start(faulty);
                                       started = true;
                                       callsBefore = faulty.calls().size();
                                     }
                                     if (!kill || !started) return;
                                     if (met) {
                                       faulty.clearFaults();
                                     } else {
                                       waitForTheWriter(faulty, callsBefore, trouble);
                                       met = true;
                                     }
                                   });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.count(kCannotSave), 1);
    EXPECT_EQ(run.count(kWorksAgain), 1);
    EXPECT_EQ(stored(dir), stored(healthy));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.txt.tmp"));
  }
}

// The disk breaks and stays broken: the file from before the run is left
// byte for byte, and the command says the last save failed.
TEST(DiskFaults, TroubleUntilQuitKeepsTheOldFileAndExitsWithFive) {
  for (const DiskTrouble& trouble : kTroubles) {
    SCOPED_TRACE(trouble.name);
    TempDir dir;
    prefs::PosixFileSystem posix;
    ASSERT_EQ(playThrough(posix, dir, {"--matches", "1", "--room", "0", "--seed", "2"}, [](auto&) {}).exitCode, 0);
    const std::string before = readBytes(dir / "prefs.txt");
    const prefs::Entries storedBefore = stored(dir);

    prefs::FaultyFileSystem faulty(posix);
    const Played run = playThrough(faulty, dir, {"--matches", "1", "--room", "0", "--seed", "3"},
                                   [&](const std::string& line) {
                                     if (line.rfind("lobby:", 0) == 0) trouble.start(faulty);
                                   });
    EXPECT_EQ(run.exitCode, app::kExitSave);
    EXPECT_EQ(run.count(kCannotSave), 1);
    EXPECT_GT(run.count("  kill 1:"), 0) << "the game should have gone on in memory";
    expectIntact(dir / "prefs.txt", before);
    EXPECT_EQ(stored(dir), storedBefore);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.txt.tmp"));
  }
}

// The disk breaks in the lobby and mends only as the run ends, with no
// change after it: quitting tries the failed save again and it lands.
TEST(DiskFaults, TroubleMendedBeforeQuitIsSavedAtQuit) {
  for (const DiskTrouble& trouble : kTroubles) {
    SCOPED_TRACE(trouble.name);
    TempDir healthy;
    prefs::PosixFileSystem posix;
    ASSERT_EQ(playThrough(posix, healthy, {"--matches", "1", "--room", "0", "--seed", "5"}, [](auto&) {}).exitCode, 0);

    TempDir dir;
    prefs::FaultyFileSystem faulty(posix);
    const Played run = playThrough(faulty, dir, {"--matches", "1", "--room", "0", "--seed", "5"},
                                   [&](const std::string& line) {
                                     if (line.rfind("lobby:", 0) == 0) trouble.start(faulty);
                                     if (line.rfind("match=", 0) == 0) faulty.clearFaults();
                                   });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(stored(dir), stored(healthy));
  }
}

// The real thing: a tmpfs of a few pages, filled to the last byte.
TEST(DiskFaults, AFullFileSystemMakesTheCommandExitWithFiveAndRecovers) {
  TempDir dir;
  TinyFileSystem disk(dir / "disk", "256k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.error << ")";
  const std::string profile = (dir / "disk" / "profile").string();
  ASSERT_EQ(runShell(arena("play --headless --matches 0 --profile " + profile + " >/dev/null 2>&1")).status, 0);
  const std::string before = readBytes(profile + "/prefs.txt");
  {
    std::ofstream filler(dir / "disk" / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }

  const Ran full = runShell(arena("play --headless --matches 1 --room 0 --seed 6 --match-seconds 30 --profile " +
                                  profile + " 2>&1"));
  EXPECT_EQ(full.status, app::kExitSave) << full.out;
  EXPECT_NE(full.out.find("No space left on device"), std::string::npos) << full.out;
  EXPECT_NE(full.out.find("arena: your progress could not be saved to " + profile), std::string::npos) << full.out;
  EXPECT_EQ(readBytes(profile + "/prefs.txt"), before);

  std::filesystem::remove(dir / "disk" / "filler");
  const Ran again = runShell(arena("play --headless --matches 1 --room 0 --seed 6 --match-seconds 30 --profile " +
                                   profile + " 2>&1"));
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_NE(readBytes(profile + "/prefs.txt"), before);
  EXPECT_EQ(again.out.find("damaged"), std::string::npos) << again.out;
}

// A folder the game cannot write is refused at start-up, before any play.
TEST(DiskFaults, AReadOnlyProfileFolderStopsTheGameBeforeItPlays) {
  TempDir dir;
  ASSERT_EQ(runShell(arena("play --headless --matches 0 --profile " + dir.path().string() + " >/dev/null")).status, 0);
  const std::string before = readBytes(dir / "prefs.txt");
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
  const bool ignored = ::access(dir.path().c_str(), W_OK) == 0;  // root writes anyway
  if (ignored) {
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    GTEST_SKIP() << "running as root: chmod 0555 does not stop writes (the read-only tmpfs case covers it)";
  }
  const Ran ran = runShell(arena("play --headless --matches 1 --profile " + dir.path().string() + " 2>&1"));
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  EXPECT_EQ(ran.status, app::kExitProfile) << ran.out;
  EXPECT_NE(ran.out.find("Cannot write to the profile folder"), std::string::npos) << ran.out;
  EXPECT_EQ(readBytes(dir / "prefs.txt"), before);
}

TEST(DiskFaults, AReadOnlyFileSystemStopsTheGameBeforeItPlays) {
  TempDir dir;
  TinyFileSystem disk(dir / "disk", "256k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.error << ")";
  const std::string profile = (dir / "disk" / "profile").string();
  ASSERT_EQ(runShell(arena("play --headless --matches 0 --profile " + profile + " >/dev/null")).status, 0);
  const std::string before = readBytes(profile + "/prefs.txt");
  ASSERT_TRUE(disk.setReadOnly(true));
  const Ran ran = runShell(arena("play --headless --matches 1 --profile " + profile + " 2>&1"));
  ASSERT_TRUE(disk.setReadOnly(false));
  EXPECT_EQ(ran.status, app::kExitProfile) << ran.out;
  EXPECT_NE(ran.out.find("Read-only file system"), std::string::npos) << ran.out;
  EXPECT_EQ(readBytes(profile + "/prefs.txt"), before);
}

}  // namespace
}  // namespace arena::reliability
