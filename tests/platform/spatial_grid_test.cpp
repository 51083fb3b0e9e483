// A search that passes one group by walks fewer cells, but hands over every
// entry of the other groups that the plain ring walk hands over, in the same
// order (ties between equally near markers depend on it), however entries
// move, change group, leave, or sit everywhere.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/recycler.h"
#include "platform/physics/spatial_grid.h"
#include "support/grid_scatter.h"

namespace arena {
namespace {

constexpr std::int64_t kNone = SpatialGrid::kNoGroup;

class SpatialGridTest : public ::testing::Test, protected testing::GridScatter {
 protected:
  SpatialGridTest() : GridScatter(77) {}
  FloorRect anyRect() {
    const float x = coordinate(60);
    const float z = coordinate(60);
    switch (pick(12)) {
      case 0: return {x, z, x + uniform(0, 9), z + uniform(0, 9)};  // over a few cells
      case 1: return {x, z, x + 100, z + 100};                      // too many cells: everywhere
      case 2: return {std::numeric_limits<float>::quiet_NaN(), z, x, z};
      default: return {x, z, x, z};
    }
  }
  std::int64_t anyGroup() { return pick(5) == 0 ? kNone : pick(3); }

  // What the plain walk hands over, less the passed group from ring `first` on.
  std::vector<std::uint32_t> expected(Vec3 at, std::int64_t pass, int first, float range) const {
    std::vector<std::uint32_t> seen;
    int ring = -1;
    grid_.around(
        at,
        [&](std::uint32_t id) {
          if (pass == kNone || ring < first || grid_.group(id) != pass) seen.push_back(id);
        },
        [&] { return shrinking(range, seen.size()); }, [&](int k) { ring = k; });
    return seen;
  }
  std::vector<std::uint32_t> passing(Vec3 at, std::int64_t pass, int first, float range) const {
    std::vector<std::uint32_t> seen;
    grid_.aroundPassing(
        at, pass, first, [&](std::uint32_t id) { seen.push_back(id); },
        [&] { return shrinking(range, seen.size()); });
    return seen;
  }
  // Narrows as entries come, as a search of the nearest few does.
  static float shrinking(float range, std::size_t seen) { return range - 3.0F * static_cast<float>(seen); }

  void expectSameWalks(const char* when) {
    for (int q = 0; q < 150; ++q) {
      const Vec3 at{coordinate(70), 0, coordinate(70)};
      const std::int64_t pass = pick(6) == 0 ? kNone : pick(3);
      const int first = pick(4);
      const float range = pick(3) == 0 ? std::numeric_limits<float>::infinity() : uniform(5, 150);
      ASSERT_EQ(passing(at, pass, first, range), expected(at, pass, first, range))
          << when << ": from (" << at.x << ", " << at.z << "), passing " << pass << " from ring " << first;
    }
  }

  SpatialGrid grid_;
  std::vector<std::uint32_t> live_;
};

TEST_F(SpatialGridTest, PassingAGroupHandsOverTheOthersInThePlainWalksOrder) {
  for (std::uint32_t id = 0; id < 300; ++id) {
    // Some get their group before they are binned, some after.
    if (pick(2) == 0) grid_.setGroup(id, anyGroup());
    grid_.place(id, anyRect());
    if (pick(2) == 0) grid_.setGroup(id, anyGroup());
    live_.push_back(id);
  }
  expectSameWalks("as placed");
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 80; ++i) {
      const std::uint32_t id = live_[static_cast<std::size_t>(pick(static_cast<int>(live_.size())))];
      switch (pick(4)) {
        case 0: grid_.setGroup(id, anyGroup()); break;
        case 1: grid_.remove(id); grid_.place(id, anyRect()); break;  // back with no group
        default: grid_.place(id, anyRect()); break;
      }
    }
    expectSameWalks("after moves and group changes");
  }
  // One group leaves altogether, then every entry: its rectangle goes with it.
  for (const std::uint32_t id : live_) {
    if (grid_.group(id) == 1) grid_.remove(id);
  }
  expectSameWalks("one group gone");
  for (const std::uint32_t id : live_) grid_.remove(id);
  expectSameWalks("empty");
  grid_.place(7, {3, 3, 3, 3});
  grid_.setGroup(7, 2);
  EXPECT_EQ(passing({3, 0, 3}, 2, 0, 10), std::vector<std::uint32_t>{});
  EXPECT_EQ(passing({3, 0, 3}, 2, 1, 10), std::vector<std::uint32_t>{7});
}

// A grid that keeps no groups (the colliders') hands over what one that
// keeps them does, through every change, and passes no group by.
TEST_F(SpatialGridTest, AGridThatIgnoresGroupsWalksAsOneThatKeepsThem) {
  SpatialGrid ignoring(SpatialGrid::Groups::Ignored);
  auto walk = [](const SpatialGrid& grid, Vec3 at, float range) {
    std::vector<std::uint32_t> seen;
    grid.around(at, [&](std::uint32_t id) { seen.push_back(id); }, [&] { return shrinking(range, seen.size()); });
    return seen;
  };
  for (int step = 0; step < 2000; ++step) {
    const auto id = static_cast<std::uint32_t>(pick(200));
    switch (pick(5)) {
      case 0:
        grid_.remove(id);
        ignoring.remove(id);
        break;
      case 1: {
        const std::int64_t group = anyGroup();
        grid_.setGroup(id, group);
        ignoring.setGroup(id, group);
        break;
      }
      default: {
        const FloorRect rect = anyRect();
        grid_.place(id, rect);
        ignoring.place(id, rect);
      }
    }
    if (step % 50 != 0) continue;
    const Vec3 at{coordinate(70), 0, coordinate(70)};
    const float range = uniform(5, 150);
    const std::vector<std::uint32_t> kept = walk(grid_, at, range);
    ASSERT_EQ(walk(ignoring, at, range), kept) << "step " << step;
    std::vector<std::uint32_t> passed;
    ignoring.aroundPassing(at, 1, 0, [&](std::uint32_t e) { passed.push_back(e); },
                           [&] { return shrinking(range, passed.size()); });
    ASSERT_EQ(passed, kept) << "step " << step;
  }
}

// keeps() spares a mover the call to place(): it must never say so when
// place() would move the entry, at a cell border above all.
TEST_F(SpatialGridTest, AMoveKeptWithinItsCellsIsOneThatPlacingChangesNothingFor) {
  constexpr float kPad = SpatialGrid::kPad;
  int kept = 0;
  for (std::uint32_t id = 0; id < 40; ++id) {
    FloorRect at = anyRect();
    SpatialGrid::Cells held = grid_.place(id, at);
    for (int step = 0; step < 200; ++step) {
      FloorRect next = at;
      const float d = uniform(-0.4F, 0.4F);
      switch (pick(6)) {
        case 0: next = anyRect(); break;
        case 1: {
          // The left edge, less the padding, on a border or a rounding off it.
          const float border = std::round(at.minX / SpatialGrid::kCellSize) * SpatialGrid::kCellSize;
          const float w = at.maxX - at.minX;
          next.minX = border + kPad + static_cast<float>(pick(3) - 1) * 1e-6F;
          next.maxX = next.minX + w;
          break;
        }
        case 2: next = {at.maxX, at.minZ, at.minX, at.maxZ}; break;  // unordered
        default: next = {at.minX + d, at.minZ - d, at.maxX + d, at.maxZ - d}; break;
      }
      const std::uint64_t version = grid_.version();
      const bool keeps = SpatialGrid::keeps(held, next);
      const SpatialGrid::Cells now = grid_.place(id, next);
      if (keeps) {
        ++kept;
        ASSERT_EQ(now, held) << "kept at (" << next.minX << ", " << next.minZ << ", " << next.maxX << ", " << next.maxZ << ")";
        ASSERT_EQ(grid_.version(), version);
      }
      // Placed in cells, a rectangle keeps them where it stands.
      if (now.x0 > now.x1) {
        EXPECT_FALSE(SpatialGrid::keeps(now, next));
      } else if (next.minX <= next.maxX && next.minZ <= next.maxZ) {
        EXPECT_TRUE(SpatialGrid::keeps(now, next));
      }
      at = next;
      held = now;
    }
  }
  EXPECT_GT(kept, 2000);  // the moves above mostly stay within their cells
}

// Room made in every cell holds that many entries in any one cell, in the
// cells the grid grows into later too, without a block from the recycler,
// whose kept blocks are a replacement bot's; one entry more grows the cell.
TEST(SpatialGridRoomTest, RoomInEveryCellHoldsItsEntriesWithoutTheRecycler) {
  Recycler::release();
  SpatialGrid grid;
  const FloorRect near{1, 1, 1, 1};
  const FloorRect far{300, 300, 300, 300};  // beyond the cells made so far
  constexpr std::uint32_t kRoom = 6;
  grid.place(0, near);
  grid.roomInEachCell(kRoom);
  grid.place(kRoom, far);  // the grid grows: its new cells' room is made now
  const auto heapTakes = Recycler::heapTakes();
  const auto kept = Recycler::keptBlocks();
  for (std::uint32_t id = 1; id < kRoom; ++id) {
    grid.place(id, near);
    grid.place(kRoom + id, far);
  }
  EXPECT_EQ(Recycler::heapTakes(), heapTakes);
  EXPECT_EQ(Recycler::keptBlocks(), kept);
  std::size_t nearby = 0;
  grid.around({1, 0, 1}, [&](std::uint32_t id) { nearby += id < kRoom ? 1 : 0; }, [] { return 1.0F; }, [](int) {});
  EXPECT_EQ(nearby, kRoom);
  grid.place(2 * kRoom, near);
  EXPECT_GT(Recycler::heapTakes(), heapTakes);
  Recycler::release();
}

}  // namespace
}  // namespace arena
