// The weapon lists, measured in the reference room with one weapon in hand
// (the rest of the kit the starter's): within each family a dearer weapon is
// never clearly worse, and each family has a role it is the best choice for.

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>

#include "app/simulate_kit.h"
#include "balance_fixture.h"
#include "scenes/character_templates.h"

namespace arena::balance {
namespace {

constexpr int kReferenceRoom = 3;
constexpr int kMatches = 20;
// Effectiveness is the kills of a match cut at three minutes, the longest a
// match should last: a weapon that keeps its player alive for ever still
// shows its rate, and no group takes long.
constexpr double kCut = 180;

struct Family {
  const char* name;
  std::span<const catalogue::WeaponItem> items;
  app::Hand hand;
};

const Family kFamilies[] = {
    {"pistol", catalogue::pistols(), app::Hand::Pistol},
    {"rifle", catalogue::rifles(), app::Hand::Rifle},
    {"knife", catalogue::knives(), app::Hand::Knife},
};

Kit holding(const Family& f, int index) {
  Kit kit;
  kit.hand = f.hand;
  if (f.hand == app::Hand::Pistol) kit.pistol = index;
  if (f.hand == app::Hand::Rifle) kit.rifle = index;
  if (f.hand == app::Hand::Knife) kit.knife = index;
  return kit;
}

std::vector<MatchRecord>& records() {
  static std::vector<MatchRecord> all;
  return all;
}

void play() {
  std::vector<MatchSpec> specs;
  for (const Family& f : kFamilies) {
    for (std::size_t i = 0; i < f.items.size(); ++i) {
      for (int m = 0; m < kMatches; ++m) {
        specs.push_back(
            MatchSpec{kReferenceRoom, 9000 + static_cast<std::uint64_t>(m), holding(f, static_cast<int>(i)), kCut});
      }
    }
  }
  records() = app::playMatches(specs, cores());
}

Summary effectiveness(const Family& f, int index) {
  const std::string label = holding(f, index).label();
  std::vector<double> values;
  for (const MatchRecord& r : records()) {
    if (r.kit == label) values.push_back(r.kills);
  }
  return app::summarize(values);
}

void aDearerWeaponIsNeverClearlyWorse() {
  for (const Family& f : kFamilies) {
    for (std::size_t i = 0; i < f.items.size(); ++i) {
      for (std::size_t j = i + 1; j < f.items.size(); ++j) {
        if (f.items[j].price <= f.items[i].price) continue;
        const Summary cheap = effectiveness(f, static_cast<int>(i));
        const Summary dear = effectiveness(f, static_cast<int>(j));
        // Hundreds of pairs: at 95% a few ties would read as clearly worse by chance.
        EXPECT_FALSE(app::clearlyBelow(dear, cheap, 1, app::kOneSided99))
            << f.name << " " << f.items[j].name << " (" << f.items[j].price << ") " << describe(dear) << " below "
            << f.items[i].name << " (" << f.items[i].price << ") " << describe(cheap);
      }
    }
  }
}

void riflesAreTheBestAllRound() {
  // The dearest rifle out-fights the dearest of every other family.
  const Family& rifles = kFamilies[1];
  const Summary top = effectiveness(rifles, static_cast<int>(rifles.items.size()) - 1);
  for (const Family& other : {kFamilies[0], kFamilies[2]}) {
    const Summary best = effectiveness(other, static_cast<int>(other.items.size()) - 1);
    EXPECT_TRUE(app::clearlyBelow(best, top)) << other.name << " " << describe(best) << ", rifle " << describe(top);
  }
}

void aPistolIsTheBestFirstPurchase() {
  // The cheapest weapon in the shop is a pistol, and it out-fights the starter rifle.
  const Family& pistols = kFamilies[0];
  for (const Family& other : {kFamilies[1], kFamilies[2]}) {
    EXPECT_LT(pistols.items[1].price, other.items[1].price) << other.name;
  }
  const Summary pistol = effectiveness(pistols, 1);
  const Summary starter = effectiveness(kFamilies[1], 0);
  EXPECT_TRUE(app::clearlyBelow(starter, pistol))
      << "pistol " << describe(pistol) << ", starter rifle " << describe(starter);
}

void aKnifeKillsFastestWithinReach() {
  // Each knife drops the standard bot sooner than any gun up to its price:
  // at arm's length it is the best choice. Across a whole match the bots
  // keep their distance, so a knife in hand is measured against the other
  // free sidearm: the starter pistol.
  for (const catalogue::WeaponItem& knife : catalogue::knives()) {
    const float blade = scenes::weaponFigures(knife).secondsToKill;
    for (const Family& guns : {kFamilies[0], kFamilies[1]}) {
      for (const catalogue::WeaponItem& gun : guns.items) {
        if (gun.price > knife.price) continue;
        EXPECT_LT(blade, scenes::weaponFigures(gun).secondsToKill) << knife.name << " against " << gun.name;
      }
    }
  }
  const Summary knife = effectiveness(kFamilies[2], 1);
  const Summary pistol = effectiveness(kFamilies[0], 0);
  EXPECT_TRUE(app::clearlyBelow(pistol, knife)) << "knife " << describe(knife) << ", starter pistol " << describe(pistol);
}

// The figures behind the targets, for docs/BALANCE.md and for whoever tunes.
void printTable() {
  std::printf("%-8s %-16s %6s %8s %8s\n", "family", "weapon", "price", "ttk s", "kills");
  for (const Family& f : kFamilies) {
    for (std::size_t i = 0; i < f.items.size(); ++i) {
      const Summary s = effectiveness(f, static_cast<int>(i));
      std::printf("%-8s %-16s %6d %8.3f %5.1f ± %.1f\n", f.name, std::string(f.items[i].name).c_str(), f.items[i].price,
                  scenes::weaponFigures(f.items[i]).secondsToKill, s.mean, s.high - s.mean);
    }
  }
}

// One test, so that the matches are played once; each target fails on its own.
TEST(WeaponFamilies, MeetEveryTarget) {
  play();
  printTable();
  aDearerWeaponIsNeverClearlyWorse();
  riflesAreTheBestAllRound();
  aPistolIsTheBestFirstPurchase();
  aKnifeKillsFastestWithinReach();
}

}  // namespace
}  // namespace arena::balance
