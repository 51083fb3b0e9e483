#pragma once
// Runs the whole game headless on a profile folder of its own, in this
// process (through the same entry point as `arena play --headless`) or as
// the real `arena` command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "support/temp_dir.h"

namespace arena::testing {

struct GameRun {
  int exitCode = 0;
  std::vector<std::string> lines;

  bool has(const std::string& prefix) const {
    for (const std::string& l : lines) {
      if (l.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  std::vector<std::string> summaries() const {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
      if (l.rfind("match=", 0) == 0) out.push_back(l);
    }
    return out;
  }
};

class GameTest : public ::testing::Test {
 protected:
  // `arena play --headless` with these extra arguments, on this test's profile.
  GameRun play(std::vector<std::string> args, const prefs::testing::TempDir* dir = nullptr) {
    std::vector<std::string> full{"play", "--headless", "--profile", (dir != nullptr ? *dir : profile).path().string(),
                                  "--match-seconds", "90"};
    full.insert(full.end(), args.begin(), args.end());
    GameRun run;
    run.exitCode = app::playHeadless(app::parseOptions(full), [&run](const std::string& line) {
      run.lines.push_back(line);
    });
    return run;
  }

  prefs::testing::TempDir profile;
};

// Runs a shell command and returns what it printed; `status` gets its exit code.
std::string shell(const std::string& command, int* status = nullptr);

}  // namespace arena::testing
