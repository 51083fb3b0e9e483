/*
 * Turns the command line into an Options value or throws UsageError with a message for the player.
 * parseOptions() reads the first word to choose the command and how many plain words it wants,
 * then loops over the rest, sorting options from words, and last checks what needs the whole line.
 * Args is the cursor both stages share, and wholeNumber() checks each numeric option. `simulate`
 * leaves early for a parser of its own.
 */
#include "app/options.h"

#include <charconv>
#include <limits>

namespace arena::app {

// Text only: parseOptions() does not read it, so a new option, default or range has to be changed
// in both places.
const char* const kUsage =
    "Arena - an offline arena shooter.\n"
    "\n"
    "Pick a room in the lobby, pay its fee in coins and fight bots; every kill\n"
    "pays coins and experience. Spend coins on pistols, rifles and knives, and\n"
    "dress your fighter in the cosmetic shops. Progress is kept on this computer.\n"
    "\n"
    "Usage:\n"
    "  arena                            play: in a window on a desktop, else headless\n"
    "  arena play --window [--autopilot] [--touch] [--screenshot DIR]\n"
    "                                   play in a window (the autopilot can play there too,\n"
    "                                   saving a picture of every new screen into DIR)\n"
    "  arena play --headless [options]  let the autopilot play through the real game\n"
    "      --matches N    matches to play (default 3; 0 boots to the lobby and quits)\n"
    "      --room R       play room R (see 'arena rooms'); default: the best room it can pay\n"
    "      --seed S       random seed; the same seed and profile replay the same game\n"
    "      --fps F        frames per second of game time (default 60)\n"
    "      --paced        play at real speed: every frame takes 1/F of a second\n"
    "      --match-seconds T  game seconds before a match is quit (default 180)\n"
    "      --verbose      also print the engine's debug log\n"
    "      (the last line, 'result' and 16 hex digits, fingerprints the run's outcome)\n"
    "  arena prefs dump                 print every stored key: KEY<TAB>type<TAB>value\n"
    "  arena prefs set KEY TYPE VALUE   store one key (TYPE is int, float or string)\n"
    "  arena profile export FILE        write a copy of your profile to FILE\n"
    "  arena profile import FILE        replace your profile with the copy in FILE\n"
    "  arena profile reset --yes        start a new profile\n"
    "      (import and reset keep the profile they replace as prefs.txt.bak)\n"
    "  arena rooms                      list the rooms with their fees\n"
    "  arena simulate --room R|all --matches N [--seed S] [--kit K] [--jobs J]\n"
    "                 [--csv FILE] [--plot FILE.svg]\n"
    "  arena simulate --career --matches N [--seed S] [--jobs J] [--csv FILE] [--plot FILE.svg]\n"
    "                                   play many seeded matches on throwaway profiles and\n"
    "                                   print each figure's mean, spread and 95% interval;\n"
    "                                   K is starter, best, entry (default) or\n"
    "                                   pistol=I,rifle=J,knife=K[,hand=pistol|rifle|knife]\n"
    "  arena --help | --version\n"
    "\n"
    "Every command takes --profile DIR; otherwise the profile is in\n"
    "$ARENA_PROFILE_DIR, $XDG_DATA_HOME/arena or ~/.local/share/arena.\n"
    "\n"
    "Exit codes: 0 done, 2 bad command line, 3 profile folder in use or unusable,\n"
    "4 not enough coins for the room asked for, 5 progress could not be saved.\n";

// Both limits are included: for --fps, from 10 to 1000, "10" passes and "9" is refused.
long long wholeNumber(const std::string& flag, const std::string& text, long long low, long long high) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars() stops at the first character it cannot use, so comparing `end` with the end of
  // the text refuses "12x". It takes no leading space or plus sign, and a number too large for
  // long long comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw UsageError(flag + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not '" + text + "'");
  }
  return value;
}

namespace {

// A cursor over the caller's list, held by reference, so the list must outlive it. take() does not
// check for the end: call done() first, or use value(), which does. back() undoes one take() and
// needs one before it.
class Args {
 public:
  explicit Args(const std::vector<std::string>& args) : args_(args) {}
  bool done() const { return next_ >= args_.size(); }
  const std::string& peek() const { return args_[next_]; }
  std::string take() { return args_[next_++]; }
  void back() { --next_; }
  // Takes the next word whatever it looks like: in `--profile --paced` the folder is "--paced".
  std::string value(const std::string& flag) {
    if (done()) throw UsageError(flag + " needs a value");
    return take();
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
};

}  // namespace

Options parseOptions(const std::vector<std::string>& list) {
  Options o;
  Args args(list);
  if (args.done()) {
    // Marks that no command was named, which the --paced check at the end also uses.
    o.defaulted = true;
    return o;
  }
  const std::string first = args.take();
  std::string what;             // the second word: "set", "export"...
  std::size_t wordsWanted = 0;  // KEY TYPE VALUE, or FILE, after the command
  if (first == "--help" || first == "-h" || first == "help") {
    o.command = Command::Help;
  } else if (first == "--version") {
    o.command = Command::Version;
  } else if (first == "play") {
    // the default command
  } else if (first == "prefs") {
    // A missing second word becomes empty, matches no branch and ends in the same error as a wrong
    // one.
    what = args.done() ? "" : args.take();
    if (what == "dump") {
      o.command = Command::PrefsDump;
    } else if (what == "set") {
      o.command = Command::PrefsSet;
      wordsWanted = 3;
    } else {
      throw UsageError("prefs needs 'dump' or 'set'");
    }
  } else if (first == "profile") {
    what = args.done() ? "" : args.take();
    if (what == "export") {
      o.command = Command::ProfileExport;
      wordsWanted = 1;
    } else if (what == "import") {
      o.command = Command::ProfileImport;
      wordsWanted = 1;
    } else if (what == "reset") {
      o.command = Command::ProfileReset;
    } else {
      throw UsageError("profile needs 'export FILE', 'import FILE' or 'reset --yes'");
    }
  } else if (first == "simulate") {
    o.command = Command::Simulate;
    // Only the word `simulate` is dropped; all that follows, --profile included, goes to
    // parseSimulate().
    o.simulate = parseSimulate(std::vector<std::string>(list.begin() + 1, list.end()));
    return o;
  } else if (first == "rooms") {
    o.command = Command::Rooms;
  } else if (first.rfind("--", 0) == 0) {
    o.defaulted = true;  // options for the default game, e.g. `arena --profile DIR`
    // This word is already an option, so it goes back for the loop to read: in `arena --profile
    // DIR`, --profile is taken twice, the second time with its value.
    args.back();
  } else {
    throw UsageError("unknown command '" + first + "'");
  }

  // Options may come before, between or after the words; after "--" every
  // word is a word, so a value may start with dashes.
  std::vector<std::string> words;
  bool onlyWords = false;
  while (!args.done()) {
    const std::string flag = args.take();
    // A play option given to another command matches no branch below and is refused as unknown.
    const bool forPlay = o.command == Command::Play;
    // Only two dashes make an option here, so `prefs set speed int -5` works as it stands, while a
    // key named --speed needs "--" before it. For a command that wants no words, a stray one falls
    // through to the unknown option error.
    if (onlyWords || (wordsWanted > 0 && flag.rfind("--", 0) != 0)) {
      words.push_back(flag);
    } else if (wordsWanted > 0 && flag == "--") {
      onlyWords = true;
    } else if (flag == "--profile") {
      o.profile = args.value(flag);
      if (o.profile->empty()) throw UsageError("--profile needs a folder");
    } else if (o.command == Command::ProfileReset && flag == "--yes") {
      // Only noted here: a reset without --yes still parses, with `confirmed` left unset for the
      // caller to check.
      o.confirmed = true;
    } else if (forPlay && flag == "--headless") {
      // --headless and --window each undo the other, so the last one given wins.
      o.headless = true;
      o.window = false;
    } else if (forPlay && flag == "--window") {
      o.window = true;
      o.headless = false;
    } else if (forPlay && flag == "--autopilot") {
      o.autopilot = true;
    } else if (forPlay && flag == "--touch") {
      o.touch = true;
    } else if (forPlay && flag == "--screenshot") {
      o.screenshots = args.value(flag);
      if (o.screenshots->empty()) throw UsageError("--screenshot needs a folder");
    } else if (forPlay && flag == "--matches") {
      // The limit of 1000 makes the cast to int lossless, here and for the room and frame rate.
      o.matches = static_cast<int>(wholeNumber(flag, args.value(flag), 0, 1000));
    } else if (forPlay && flag == "--room") {
      o.room = static_cast<int>(wholeNumber(flag, args.value(flag), 0, 1000));
    } else if (forPlay && flag == "--seed") {
      // Seeds stop at the largest long long, as wholeNumber() works in signed numbers; the cast
      // therefore never meets a negative one.
      o.seed =
          static_cast<std::uint64_t>(wholeNumber(flag, args.value(flag), 0, std::numeric_limits<long long>::max()));
    } else if (forPlay && flag == "--fps") {
      o.fps = static_cast<int>(wholeNumber(flag, args.value(flag), 10, 1000));
    } else if (forPlay && flag == "--paced") {
      o.paced = true;
    } else if (forPlay && flag == "--match-seconds") {
      o.matchSeconds = static_cast<double>(wholeNumber(flag, args.value(flag), 1, 3600));
    } else if (forPlay && flag == "--verbose") {
      o.verbose = true;
    } else {
      throw UsageError("unknown option '" + flag + "'");
    }
  }
  // Names the first word too many: `profile export a b` wants one word, so words[1], "b", is
  // reported.
  if (words.size() > wordsWanted) throw UsageError("unexpected '" + words[wordsWanted] + "'");
  if (o.command == Command::PrefsSet) {
    if (words.size() < 3) throw UsageError("prefs set needs KEY TYPE VALUE");
    o.key = words[0];
    o.type = words[1];
    o.value = words[2];
    // The type is checked here, but not whether the value fits it: `prefs set KEY int abc` passes
    // this function.
    if (o.type != "int" && o.type != "float" && o.type != "string") {
      throw UsageError("prefs set: TYPE must be int, float or string, not '" + o.type + "'");
    }
  } else if (wordsWanted == 1) {
    // Only export and import want exactly one word, and `what` puts the right one into the
    // message.
    if (words.empty() || words[0].empty()) throw UsageError("profile " + what + " needs a FILE");
    o.file = words[0];
  }
  // The window keeps its own time (the display's); pacing is for headless runs.
  if (o.paced && (o.window || o.defaulted)) throw UsageError("--paced is for 'arena play --headless'");
  return o;
}

}  // namespace arena::app
