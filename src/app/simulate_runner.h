#pragma once
// The simulator's engine room: real matches through the real scenes, each on
// a throwaway profile in memory (nothing touches the disk), driven by the
// autopilot. A match's outcome depends on its seed and kit only, so the
// matches can run on any number of threads in any order.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/simulate_kit.h"
#include "platform/shooter/bot_tally.h"

namespace arena::app {

struct MatchSpec {
  int room = 0;
  std::uint64_t seed = 1;
  Kit kit;
};

struct MatchRecord {
  int room = 0;
  std::uint64_t seed = 0;
  std::string kit;
  double seconds = 0;
  int kills = 0;
  int coinsEarned = 0;
  int fee = 0;
  int xp = 0;
  BotTally bots;  // this match's share
};

struct CareerRow {
  int match = 0;
  int room = 0;
  int coins = 0;  // after the match
  int level = 0;
  int ownedWeapons = 0;
  std::string bought;  // before the match
  int kills = 0;
  int coinsEarned = 0;
  int fee = 0;
  int xp = 0;
  double seconds = 0;
};

// Game seconds before the autopilot quits a simulated match: far beyond any
// target, so that only a player who cannot lose is cut short.
inline constexpr double kSimulatedMatchSeconds = 900;

// Called now and then with the matches done so far, on the calling thread.
using Progress = std::function<void(std::size_t done)>;

// One match on a new engine: a profile that owns the kit and can just pay the fee.
MatchRecord playMatch(const MatchSpec& spec);
// Every match, `jobs` at a time; the records come back in the specs' order.
std::vector<MatchRecord> playMatches(const std::vector<MatchSpec>& specs, int jobs, const Progress& progress = {});
// One fresh profile climbing for `matches` matches on one engine.
std::vector<CareerRow> playCareer(int matches, std::uint64_t seed, const Progress& progress = {});

}  // namespace arena::app
