// `arena play --window` as a command: the autopilot's pictures, and what
// happens when there is no display to open.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/options.h"
#include "app/host/sdl/window_app.h"
#include "window/window_fixture.h"
#include "support/temp_dir.h"

namespace arena::testing {
namespace {

// The -1 stands for a command that never started or was ended by a signal. Exit codes run from 0
// to 255, so it cannot pass for a real one.
struct Ran {
  int status = -1;
  std::string output;
};

// The string goes through the system shell, which is why the callers can put env in front and
// append arguments as plain text.
Ran shell(const std::string& command) {
  Ran ran;
  // A pipe opened for reading carries standard output only, so errors are joined into it and the
  // tests can search both in one string.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return ran;
  // A line longer than 511 characters arrives in pieces, which the appending joins again.
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) ran.output += buffer.data();
  // Closed only after reading to the end, so the child can finish writing. The call waits for it
  // and returns a wait status, in which exit code 2 is not yet a plain 2.
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

TEST(WindowCommand, TheAutopilotInAWindowSavesAPictureOfTheScreenItEndsOn) {
  // The window runs inside this process here, so the driver and the SDL variables must be set
  // before it starts. The variables stay set for later tests and are inherited by their child
  // processes.
  keepGlDriverLoaded();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  prefs::testing::TempDir profile;
  const std::filesystem::path pictures = profile / "pictures";
  std::vector<std::string> lines;
  // With no matches to play the run ends in the lobby, so the first picture is the lobby's.
  const int code = app::playWindow(
      app::parseOptions({"play", "--window", "--autopilot", "--matches", "0", "--seed", "4", "--profile",
                         (profile / "p").string(), "--screenshot", pictures.string()}),
      [&lines](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(code, app::kExitOk);
  EXPECT_TRUE(std::filesystem::is_regular_file(pictures / "01-lobby.png"));
  EXPECT_GT(std::filesystem::file_size(pictures / "01-lobby.png"), 1000U);
  EXPECT_TRUE(std::filesystem::exists(profile / "p")) << "the profile was not opened";
}

TEST(WindowCommand, WithoutADisplayTheDefaultPlaysHeadlessAndAForcedWindowFails) {
  prefs::testing::TempDir profile;
  // Unsetting the variables in the child hides a real display and also the offscreen driver an
  // earlier test may have set.
  const std::string bare = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(ARENA_BINARY);
  const std::string where = " --profile " + profile.path().string();
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"--matches 0", 0, "no display"},
      {"play --window --matches 0", 2, "no display"},
  };
  for (const Case& c : cases) {
    const Ran ran = shell(bare + " " + c.args + where);
    EXPECT_EQ(ran.status, c.status) << c.args << "\n" << ran.output;
    EXPECT_NE(ran.output.find(c.says), std::string::npos) << c.args << "\n" << ran.output;
  }
  // The fallback really played: it reached the lobby on the profile.
  EXPECT_NE(shell(bare + " --matches 0" + where).output.find("lobby:"), std::string::npos);
}

// `arena` hands a windowed play to `arena-window` beside it; where that is
// missing, the default game still plays and an asked-for window says why.
TEST(WindowCommand, WithoutTheWindowProgramBesideItTheDefaultPlaysHeadless) {
  // The binary is copied alone into an empty folder, so no window program lies beside it.
  prefs::testing::TempDir dir;
  const std::filesystem::path alone = dir / "arena";
  std::filesystem::copy_file(ARENA_BINARY, alone);
  const std::string where = " --matches 0 --seed 2 --profile " + (dir / "p").string();
  struct Case {
    std::string args;
    int status;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"", 0, {"cannot start the window", "arena-window", "playing headless", "lobby:"}},
      {"play --window", 2, {"cannot start the window", "arena-window"}},
  };
  for (const Case& c : cases) {
    // The offscreen driver is named so that a lacking display is not what stops the window.
    const Ran ran = shell("env SDL_VIDEODRIVER=offscreen " + alone.string() + " " + c.args + where);
    EXPECT_EQ(ran.status, c.status) << c.args << "\n" << ran.output;
    for (const std::string& text : c.says) {
      EXPECT_NE(ran.output.find(text), std::string::npos) << c.args << ": no \"" << text << "\"\n" << ran.output;
    }
  }
}

}  // namespace
}  // namespace arena::testing
