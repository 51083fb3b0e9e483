// The climbing player's career from a fresh profile: the first purchase
// comes early, no hundred matches in a row lose coins, and every weapon is
// owned after 600 to 2,000 matches. One engine, so it takes minutes.

#include <gtest/gtest.h>

#include <cstdio>

#include "app/autopilot.h"
#include "app/simulate_runner.h"

namespace arena::balance {
namespace {

constexpr int kLongest = 2000;
constexpr std::size_t kWindow = 100;

TEST(Career, ClimbsWithoutStallingAndOwnsEveryWeaponIn600To2000Matches) {
  const std::vector<app::CareerRow> rows = app::playCareer(kLongest + 1, 1, {}, true);
  ASSERT_FALSE(rows.empty());

  int firstPurchase = 0;
  for (const app::CareerRow& r : rows) {
    if (!r.bought.empty()) {
      firstPurchase = r.match;
      break;
    }
  }
  // Bought in the lobby before match 4 at the latest: within three matches.
  EXPECT_GT(firstPurchase, 0);
  EXPECT_LE(firstPurchase, 4);

  const app::CareerRow& last = rows.back();
  EXPECT_EQ(last.ownedWeapons, Autopilot::weaponCount()) << "after " << rows.size() << " matches";
  EXPECT_GE(last.match, 600);
  EXPECT_LE(last.match, kLongest);

  // Coins won minus fees, over every hundred matches in a row.
  double worst = 1e18;
  std::size_t worstAt = 0;
  for (std::size_t start = 0; start + kWindow <= rows.size(); ++start) {
    double sum = 0;
    for (std::size_t i = start; i < start + kWindow; ++i) sum += rows[i].coinsEarned - rows[i].fee;
    if (sum < worst) {
      worst = sum;
      worstAt = start;
    }
  }
  EXPECT_GT(worst, 0) << "matches " << worstAt + 1 << " to " << worstAt + kWindow << " lost coins";
  std::printf("first purchase before match %d; every weapon owned after match %d; worst %zu matches: %+.0f coins a match\n",
              firstPurchase, last.match, kWindow, worst / static_cast<double>(kWindow));
}

}  // namespace
}  // namespace arena::balance
