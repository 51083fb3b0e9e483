#pragma once
// The command line, parsed into what to do. Bad input throws UsageError with
// a one-line message; the caller prints it and exits with code 2.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/simulate_args.h"
#include "platform/prefs/open_profile.h"

namespace arena::app {

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

enum class Command { Help, Version, Play, PrefsDump, PrefsSet, ProfileExport, ProfileImport, ProfileReset, Rooms, Simulate };

struct Options {
  Command command = Command::Play;
  bool headless = true;
  bool window = false;                     // play in a window (--window, or the default on a desktop)
  bool autopilot = false;                  // with --window: the autopilot plays in the window
  bool touch = false;                      // show the on-screen touch controls
  std::optional<std::string> screenshots;  // folder for a picture of every new screen
  bool defaulted = false;                  // no command given: play as a newcomer would
  int matches = 3;
  std::optional<int> room;
  std::optional<std::uint64_t> seed;
  int fps = 60;
  bool paced = false;         // headless: each frame takes its real time at --fps
  double matchSeconds = 180;  // game time before the autopilot quits a match
  std::optional<std::string> profile;
  bool verbose = false;
  // Tests only: the file layer the profile goes through (nullptr: the real disk).
  prefs::FileSystem* fileSystem = nullptr;
  // How the profile folder is opened: the browser build has no writer thread.
  decltype(&prefs::openProfile) openProfile = &prefs::openProfile;
  // prefs set
  std::string key;
  std::string type;
  std::string value;
  // profile export / import
  std::string file;
  bool confirmed = false;  // profile reset --yes
  // simulate
  SimulateOptions simulate;
};

Options parseOptions(const std::vector<std::string>& args);
// A flag's whole-number value within [low, high]; throws UsageError naming the flag.
long long wholeNumber(const std::string& flag, const std::string& text, long long low, long long high);

extern const char* const kUsage;

// Exit codes, also listed in the usage text.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitProfile = 3;  // profile folder locked, unreadable or not writable
inline constexpr int kExitNoCoins = 4;  // the room asked for with --room cannot be paid
inline constexpr int kExitSave = 5;     // the last save at quit failed
inline constexpr int kExitStuck = 6;    // the autopilot could not finish (a bug)

}  // namespace arena::app
