#pragma once
// The balance check's matches: real simulated matches on every core, with
// fixed seeds, each group played once per test run and shared by the tests
// that read it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/simulate_kit.h"
#include "app/simulate_runner.h"
#include "app/simulate_stats.h"
#include "scenes/catalogue.h"

namespace arena::balance {

using app::Kit;
using app::KitSpec;
using app::MatchRecord;
using app::MatchSpec;
using app::Summary;

inline int roomCount() { return static_cast<int>(catalogue::rooms().size()); }
// Every core, unless ARENA_BALANCE_JOBS says fewer (a machine others are using).
inline int cores() {
  const char* cap = std::getenv("ARENA_BALANCE_JOBS");
  if (cap != nullptr && std::atoi(cap) > 0) return std::atoi(cap);
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

inline Kit kitOf(KitSpec::Kind kind, int room) {
  KitSpec spec;
  spec.kind = kind;
  return app::resolveKit(spec, room);
}

// Groups of matches asked for up front are played together, so every core
// stays busy; a group is keyed by room and kit.
class Matches {
 public:
  struct Group {
    int room;
    Kit kit;
    int matches;
  };

  static Matches& shared() {
    static Matches m;
    return m;
  }

  void play(const std::vector<Group>& groups) {
    std::vector<MatchSpec> specs;
    std::vector<std::string> keys;
    for (const Group& g : groups) {
      const std::string k = key(g.room, g.kit);
      if (played_.count(k) != 0 || std::find(keys.begin(), keys.end(), k) != keys.end()) continue;
      keys.push_back(k);
      for (int i = 0; i < g.matches; ++i) {
        specs.push_back(MatchSpec{g.room, kSeed + static_cast<std::uint64_t>(i), g.kit});
      }
    }
    const std::vector<MatchRecord> records = app::playMatches(specs, cores());
    for (const MatchRecord& r : records) played_[key(r.room, r.kit)].push_back(r);
  }

  // A figure over one group, played first if it was not asked for before.
  Summary of(int room, const Kit& kit, int matches, double (*figure)(const MatchRecord&)) {
    if (played_.count(key(room, kit)) == 0) play({{room, kit, matches}});
    std::vector<double> values;
    for (const MatchRecord& r : played_.at(key(room, kit))) values.push_back(figure(r));
    return app::summarize(values);
  }

 private:
  static constexpr std::uint64_t kSeed = 7000;
  static std::string key(int room, const Kit& kit) { return std::to_string(room) + "/" + kit.label(); }
  static std::string key(int room, const std::string& label) { return std::to_string(room) + "/" + label; }
  std::map<std::string, std::vector<MatchRecord>> played_;
};

inline double seconds(const MatchRecord& m) { return m.seconds; }
inline double kills(const MatchRecord& m) { return m.kills; }
inline double xp(const MatchRecord& m) { return m.xp; }
inline double net(const MatchRecord& m) { return app::netCoins(m); }

inline std::string describe(const Summary& s) {
  return std::to_string(s.mean) + " [" + std::to_string(s.low) + ", " + std::to_string(s.high) +
         "] n=" + std::to_string(s.n);
}

}  // namespace arena::balance
