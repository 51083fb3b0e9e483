// The room ladder, measured: every room a one-to-three-minute match for the
// kit a player has on reaching it, a clear step in difficulty from each room
// to the next, and a reward that rises with the fee. See docs/BALANCE.md.
//
// One test plays every group once (ctest runs each test in a process of its
// own); each target fails on its own, with its figures.

#include "balance_fixture.h"

namespace arena::balance {
namespace {

constexpr int kMatches = 80;      // a room's group: intervals a few per cent wide
constexpr int kBestMatches = 10;  // the dearest kit: the gap it shows is wide

Summary entry(int room, double (*figure)(const MatchRecord&)) {
  return Matches::shared().of(room, kitOf(KitSpec::Kind::Entry, room), kMatches, figure);
}

void everyRoomPlaysOneToThreeMinutes() {
  for (int r = 0; r < roomCount(); ++r) {
    const Summary s = entry(r, &seconds);
    EXPECT_GE(s.mean, 60) << "room " << r << " seconds " << describe(s);
    EXPECT_LE(s.mean, 180) << "room " << r << " seconds " << describe(s);
  }
}

void killsFallFifteenPercentARoom() {
  // The same kit in both rooms: the one a player has on reaching the lower.
  for (int r = 0; r + 1 < roomCount(); ++r) {
    const Kit kit = kitOf(KitSpec::Kind::Entry, r);
    const Summary here = Matches::shared().of(r, kit, kMatches, &kills);
    const Summary next = Matches::shared().of(r + 1, kit, kMatches, &kills);
    EXPECT_TRUE(app::clearlyBelow(next, here, 0.85))
        << "kit " << kit.label() << ": room " << r << " kills " << describe(here) << ", room " << r + 1 << " kills "
        << describe(next);
  }
}

void everyRoomGainsAndPaysMoreThanTheOneBelow() {
  for (int r = 0; r < roomCount(); ++r) {
    const Summary coins = entry(r, &net);
    EXPECT_GT(coins.low, 0) << "room " << r << " net coins " << describe(coins);
    if (r == 0) continue;
    const Summary below = entry(r - 1, &net);
    EXPECT_TRUE(app::clearlyBelow(below, coins))
        << "net coins: room " << r - 1 << " " << describe(below) << ", room " << r << " " << describe(coins);
    const Summary xpHere = entry(r, &xp);
    const Summary xpBelow = entry(r - 1, &xp);
    EXPECT_TRUE(app::clearlyBelow(xpBelow, xpHere))
        << "xp: room " << r - 1 << " " << describe(xpBelow) << ", room " << r << " " << describe(xpHere);
  }
}

void freeRoomIsNotTheBestEarnerWithTheDearestKit() {
  const Kit best = kitOf(KitSpec::Kind::Best, 0);
  const Summary free = Matches::shared().of(0, best, kBestMatches, &net);
  const Summary top = Matches::shared().of(roomCount() - 1, best, kBestMatches, &net);
  EXPECT_TRUE(app::clearlyBelow(free, top))
      << "dearest kit: free room " << describe(free) << ", top room " << describe(top);
}

TEST(RoomLadder, MeetsEveryTarget) {
  // Everything the targets read, in one batch across the cores.
  std::vector<Matches::Group> groups;
  for (int r = 0; r < roomCount(); ++r) {
    groups.push_back({r, kitOf(KitSpec::Kind::Entry, r), kMatches});
    if (r > 0) groups.push_back({r, kitOf(KitSpec::Kind::Entry, r - 1), kMatches});
  }
  groups.push_back({0, kitOf(KitSpec::Kind::Best, 0), kBestMatches});
  groups.push_back({roomCount() - 1, kitOf(KitSpec::Kind::Best, 0), kBestMatches});
  Matches::shared().play(groups);

  everyRoomPlaysOneToThreeMinutes();
  killsFallFifteenPercentARoom();
  everyRoomGainsAndPaysMoreThanTheOneBelow();
  freeRoomIsNotTheBestEarnerWithTheDearestKit();
}

}  // namespace
}  // namespace arena::balance
