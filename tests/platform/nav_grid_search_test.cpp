// The walk grid's search and straight walks against a plain reference: the
// search as it was first written (a heap of (f, cell) pairs, costs, parents
// and marks in separate arrays, every straight walk sampled to its end),
// kept here only. Seeded games replay the paths the bots took, so the grid
// must answer every question exactly as the reference does, bit for bit,
// on the real maps, with a closed pen that makes searches fail and run into
// the expansion cap.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "bot_fixture.h"
#include "platform/scene/scene.h"
#include "platform/shooter/nav_grid.h"
#include "platform/shooter/open_list.h"
#include "scenes/arena_maps.h"

namespace arena {
namespace {

using testing::BotTest;

class ReferenceSearch {
 public:
  explicit ReferenceSearch(const NavGrid& grid) : grid_(grid), at_(grid.layout()) {}

  bool straightWalk(Vec3 a, Vec3 b) const {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (NavGrid::kCellSize * 0.5F))));
    int firstOpen = -1;
    int lastBlockedAfterOpen = -1;
    int lastOpen = -1;
    for (int s = 0; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      const bool isOpen = open(cellX(a.x + dx * t), cellZ(a.z + dz * t));
      if (isOpen) {
        if (firstOpen < 0) firstOpen = s;
        lastOpen = s;
      } else if (firstOpen >= 0) {
        lastBlockedAfterOpen = s;
      }
    }
    if (firstOpen < 0) return steps <= 2;
    return lastBlockedAfterOpen < 0 || lastBlockedAfterOpen > lastOpen;
  }

  bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& out) {
    out.clear();
    if (straightWalk(from, to)) {
      out.push_back(to);
      return true;
    }
    const int start = nearestOpen(std::clamp(cellX(from.x), 0, at_.width - 1), std::clamp(cellZ(from.z), 0, at_.depth - 1));
    const int goal = nearestOpen(std::clamp(cellX(to.x), 0, at_.width - 1), std::clamp(cellZ(to.z), 0, at_.depth - 1));
    if (start < 0 || goal < 0) {
      out.push_back(to);
      return false;
    }
    const auto cells = static_cast<std::size_t>(at_.width) * static_cast<std::size_t>(at_.depth);
    cost_.assign(cells, 0);
    parent_.assign(cells, -1);
    seen_.assign(cells, 0);
    const int goalX = goal % at_.width;
    const int goalZ = goal / at_.width;
    auto heuristicAt = [&](int x, int z) {
      const auto dx = static_cast<float>(std::abs(x - goalX));
      const auto dz = static_cast<float>(std::abs(z - goalZ));
      return std::max(dx, dz) + (kDiagonal - 1) * std::min(dx, dz);
    };
    auto later = [](const Open& a, const Open& b) { return a.f > b.f || (a.f == b.f && a.cell > b.cell); };
    std::vector<Open> heap;
    seen_[static_cast<std::size_t>(start)] = 1;
    heap.push_back({heuristicAt(start % at_.width, start / at_.width), start});
    int best = start;
    float bestH = heap.front().f;
    bool reached = false;
    for (int expanded = 0; !heap.empty() && expanded < NavGrid::kMaxExpanded; ++expanded) {
      std::pop_heap(heap.begin(), heap.end(), later);
      const Open top = heap.back();
      heap.pop_back();
      const auto tu = static_cast<std::size_t>(top.cell);
      const int x = top.cell % at_.width;
      const int z = top.cell / at_.width;
      const float h = heuristicAt(x, z);
      if (top.f > cost_[tu] + h + 1e-4F) continue;
      if (h < bestH) {
        bestH = h;
        best = top.cell;
      }
      if (top.cell == goal) {
        reached = true;
        break;
      }
      for (const Step& step : kSteps) {
        const int nx = x + step.di;
        const int nz = z + step.dj;
        if (!inside(nx, nz) || !open(nx, nz)) continue;
        if (nx != x && nz != z && (!open(nx, z) || !open(x, nz))) continue;
        const int next = nz * at_.width + nx;
        const auto nu = static_cast<std::size_t>(next);
        const float g = cost_[tu] + step.cost;
        if (seen_[nu] != 0 && cost_[nu] <= g) continue;
        seen_[nu] = 1;
        cost_[nu] = g;
        parent_[nu] = top.cell;
        heap.push_back({g + heuristicAt(nx, nz), next});
        std::push_heap(heap.begin(), heap.end(), later);
      }
    }
    const int end = reached ? goal : best;
    std::vector<int> path;
    for (int c = end; c >= 0; c = parent_[static_cast<std::size_t>(c)]) path.push_back(c);
    std::reverse(path.begin(), path.end());
    Vec3 anchor = from;
    std::size_t k = 0;
    while (k < path.size()) {
      std::size_t far = k;
      while (far + 1 < path.size() && straightWalk(anchor, centre(path[far + 1]))) ++far;
      if (far + 1 == path.size()) break;
      anchor = centre(path[far]);
      out.push_back(anchor);
      k = far + 1;
    }
    out.push_back(reached ? to : centre(end));
    return reached;
  }

 private:
  static constexpr float kDiagonal = 1.41421356F;
  struct Step {
    int di, dj;
    float cost;
  };
  static constexpr std::array<Step, 8> kSteps{{{-1, -1, kDiagonal},
                                               {0, -1, 1.0F},
                                               {1, -1, kDiagonal},
                                               {-1, 0, 1.0F},
                                               {1, 0, 1.0F},
                                               {-1, 1, kDiagonal},
                                               {0, 1, 1.0F},
                                               {1, 1, kDiagonal}}};
  struct Open {
    float f;
    int cell;
  };

  int cellX(float x) const { return static_cast<int>(std::floor((x - at_.minX) / NavGrid::kCellSize)); }
  int cellZ(float z) const { return static_cast<int>(std::floor((z - at_.minZ) / NavGrid::kCellSize)); }
  bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < at_.width && j < at_.depth; }
  bool open(int i, int j) const { return !grid_.blockedCell(i, j); }
  Vec3 centre(int cell) const {
    const int i = cell % at_.width;
    const int j = cell / at_.width;
    return {at_.minX + (static_cast<float>(i) + 0.5F) * NavGrid::kCellSize, 0,
            at_.minZ + (static_cast<float>(j) + 0.5F) * NavGrid::kCellSize};
  }
  int nearestOpen(int i, int j) const {
    if (inside(i, j) && open(i, j)) return j * at_.width + i;
    int best = -1;
    int bestD = std::numeric_limits<int>::max();
    for (int dj = -4; dj <= 4; ++dj) {
      for (int di = -4; di <= 4; ++di) {
        const int x = i + di;
        const int z = j + dj;
        const int d = di * di + dj * dj;
        if (inside(x, z) && open(x, z) && d < bestD) {
          best = z * at_.width + x;
          bestD = d;
        }
      }
    }
    return best;
  }

  const NavGrid& grid_;
  NavGrid::Layout at_;
  std::vector<float> cost_;
  std::vector<int> parent_;
  std::vector<std::uint8_t> seen_;
};

std::string where(Vec3 a, Vec3 b) {
  return "(" + std::to_string(a.x) + ", " + std::to_string(a.z) + ") to (" + std::to_string(b.x) + ", " +
         std::to_string(b.z) + ")";
}

// An open list's key: a cost's bits above a cell number.
std::uint64_t openKey(std::uint32_t cost, std::uint32_t cell) { return std::uint64_t{cost} << 32 | cell; }

// The open list gives the least key every time, whatever comes in between:
// costs above the last one taken (the usual case), equal to it (many cells
// of one cost, the same key twice, cells beyond the sets' reach), just
// below it (as rounding puts them) and far below, against a plain priority
// queue, through clears as between searches.
// With room set aside for every push between two clears it never grows;
// with less it grows as it goes, the keys below the last one moving with it.
TEST(OpenList, GivesTheLeastKeyFirstWhateverComesInBetween) {
  constexpr int kSteps = 20000;         // pushes and pops between two clears
  constexpr std::uint32_t kReach = 4000;  // cells the set reaches; keys go up to 4,800
  for (const std::size_t room : {std::size_t{4}, std::size_t{kSteps}}) {
    SCOPED_TRACE("room for " + std::to_string(room));
    std::mt19937_64 random(5);
    OpenList list;
    list.reserve(room, kReach);
    const std::size_t reserved = list.capacity();
    for (int round = 0; round < 3; ++round) {
      list.clear();
      std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> expected;
      std::uint64_t last = 0;
      int below = 0, justBelow = 0, again = 0, beyond = 0;
      for (int k = 0; k < kSteps; ++k) {
        const std::uint64_t r = random();
        if (expected.empty() || r % 3 != 0) {
          // Mostly a little above the last cost taken, as a search's are, or
          // the same; now and then the key taken again, or a key below it.
          const auto cost = static_cast<std::uint32_t>((last >> 32) + (r >> 62) + ((r >> 58) % 4 == 0 ? r >> 48 : 0));
          const auto cell = static_cast<std::uint32_t>((r >> 20) % 4800);
          std::uint64_t key = openKey(cost, cell);
          if (r % 17 == 0) {
            key = last;
            ++again;
          }
          if (r % 23 == 0 && last > 0) {
            key = last - 1 - (r >> 50) % last;
            ++below;
          }
          if (r % 11 == 0 && (last >> 32) >= 2) {
            key = openKey(static_cast<std::uint32_t>(last >> 32) - 1 - static_cast<std::uint32_t>((r >> 30) % 2), cell);
            ++justBelow;
          }
          beyond += cell >= kReach ? 1 : 0;
          list.push(key);
          expected.push(key);
        } else {
          ASSERT_FALSE(list.empty());
          last = list.pop();
          ASSERT_EQ(last, expected.top());
          expected.pop();
        }
      }
      while (!expected.empty()) {
        ASSERT_EQ(list.pop(), expected.top());
        expected.pop();
      }
      EXPECT_TRUE(list.empty());
      EXPECT_GT(below, 100);
      EXPECT_GT(justBelow, 100);
      EXPECT_GT(again, 100);
      EXPECT_GT(beyond, 100);
    }
    if (room == kSteps) {
      EXPECT_EQ(list.capacity(), reserved);
    } else {
      EXPECT_GT(list.capacity(), reserved);
    }
  }
}

// Growing while keys wait in a bucket, in the sets and in the heap (far
// below the last cost taken, twice, beyond the sets' reach), and while a
// bucket is being sorted out (a key already in a set going to the heap):
// they all move with the pool, and come out in order.
TEST(OpenList, KeepsEveryWaitingKeyThroughGrowing) {
  {
    OpenList list;
    list.reserve(2, 16);  // the sets reach cells 0 to 63
    list.push(openKey(5, 10));
    list.push(openKey(6, 20));
    EXPECT_EQ(list.pop(), openKey(5, 10));
    const std::size_t reserved = list.capacity();
    for (const std::uint64_t key : {openKey(1, 5), openKey(5, 3), openKey(5, 3), openKey(1, 7), openKey(7, 12),
                                    openKey(5, 100), openKey(5, 2), openKey(4, 9), openKey(3, 8)}) {
      list.push(key);
    }
    EXPECT_GT(list.capacity(), reserved);
    for (const std::uint64_t key : {openKey(1, 5), openKey(1, 7), openKey(3, 8), openKey(4, 9), openKey(5, 2),
                                    openKey(5, 3), openKey(5, 3), openKey(5, 100), openKey(6, 20), openKey(7, 12)}) {
      EXPECT_EQ(list.pop(), key);
    }
    EXPECT_TRUE(list.empty());
  }
  {
    OpenList list;
    list.reserve(2, 16);
    const std::size_t reserved = list.capacity();
    for (const std::uint64_t key : {openKey(5, 1), openKey(5, 1), openKey(5, 1), openKey(6, 2)}) list.push(key);
    EXPECT_EQ(list.capacity(), reserved);
    for (const std::uint64_t key : {openKey(5, 1), openKey(5, 1), openKey(5, 1), openKey(6, 2)}) {
      EXPECT_EQ(list.pop(), key);
    }
    EXPECT_GT(list.capacity(), reserved);
    EXPECT_TRUE(list.empty());
  }
}

TEST_F(BotTest, TheGridAnswersEveryWalkAndSearchAsTheReferenceDoes) {
  struct Case {
    int map;
    bool pen;  // a closed pen in the middle: goals inside it cannot be reached
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{1, true}}) {
    SCOPED_TRACE("map " + std::to_string(c.map) + (c.pen ? " with a pen" : ""));
    const scenes::ArenaMap& map = scenes::arenaMap(c.map);
    scenes({[&](Scene& s) { scenes::buildMap(s, map); }});
    if (c.pen) {
      box(0, -2, 5, 0.6F, kBoulder);
      box(0, 2, 5, 0.6F, kBoulder);
      box(-2.5F, 0, 0.6F, 4.6F, kBoulder);
      box(2.5F, 0, 0.6F, 4.6F, kBoulder);
    }
    frames(1);
    NavGrid& grid = NavGrid::of(engine);
    ASSERT_FALSE(grid.empty());
    ReferenceSearch reference(grid);
    std::mt19937 random(static_cast<unsigned>(17 + c.map * 2 + (c.pen ? 1 : 0)));
    // Past the walls and off the grid too (it ends 8 m past the boxes): off it is open floor.
    std::uniform_real_distribution<float> x(-map.width / 2 - 12, map.width / 2 + 12);
    std::uniform_real_distribution<float> z(-map.depth / 2 - 12, map.depth / 2 + 12);
    std::uniform_real_distribution<float> pen(-2.0F, 2.0F);
    std::uniform_real_distribution<float> near(-1.5F, 1.5F);
    int searches = 0, failed = 0;
    NavGrid::Path path;
    std::vector<Vec3> expected;
    for (int k = 0; k < 600; ++k) {
      const Vec3 from{x(random), 0, z(random)};
      // Far goals, goals a step away (straight walks that end in a margin),
      // and with the pen, goals inside it.
      Vec3 to{x(random), 0, z(random)};
      if (k % 4 == 1) to = from + Vec3{near(random), 0, near(random)};
      if (c.pen && k % 4 == 2) to = {pen(random), 0, pen(random)};
      EXPECT_EQ(grid.straightWalk(from, to), reference.straightWalk(from, to)) << where(from, to);
      const bool reached = grid.findPath(from, to, path);
      const bool expectedReached = reference.findPath(from, to, expected);
      ASSERT_EQ(reached, expectedReached) << where(from, to);
      ASSERT_EQ(std::vector<Vec3>(path.begin(), path.end()), expected) << where(from, to);
      searches += expected.size() > 1 || !reached ? 1 : 0;
      failed += reached ? 0 : 1;
    }
    // The cases reach what they are for: real searches, and with the pen, failed ones.
    EXPECT_GT(searches, 100);
    if (c.pen) {
      EXPECT_GT(failed, 50);
    }
  }
}

}  // namespace
}  // namespace arena
