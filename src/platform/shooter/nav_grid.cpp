#include "platform/shooter/nav_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"

namespace arena {
namespace {

// Grids beyond this many cells get coarser cells: arenas are far smaller.
constexpr long kMaxCells = 1L << 18;
// How far from a blocked cell the search for an open one looks, in cells.
constexpr int kSnapCells = 4;
// Open floor kept round the boxes' extent, metres.
constexpr float kMargin = 8.0F;
constexpr float kDiagonal = 1.41421356F;
// Frames between two reads of the boxes' sizes and places.
constexpr std::int64_t kMeasureFrames = 60;

// The eight steps from a cell, in the order the search tries them.
struct Step {
  int di, dj;
  float cost;
};
constexpr std::array<Step, 8> kSteps{{{-1, -1, kDiagonal},
                                      {0, -1, 1.0F},
                                      {1, -1, kDiagonal},
                                      {-1, 0, 1.0F},
                                      {1, 0, 1.0F},
                                      {-1, 1, kDiagonal},
                                      {0, 1, 1.0F},
                                      {1, 1, kDiagonal}}};

// Boxes that stop a body standing on the floor (as the physics step has it).
bool stopsBodies(const BoxCollider& box, Vec3& lo, Vec3& hi) {
  if (!box.blocksBodies) return false;
  lo = box.worldMin();
  hi = box.worldMax();
  return hi.y >= 0 && lo.y <= 1.0F && std::isfinite(lo.x) && std::isfinite(hi.x) && std::isfinite(lo.z) &&
         std::isfinite(hi.z);
}

std::uint64_t mix(std::uint64_t h, float v) {
  return (h ^ std::bit_cast<std::uint32_t>(v)) * 0x100000001b3ULL;
}

}  // namespace

NavGrid& NavGrid::of(Engine& engine) {
  NavGrid& grid = engine.extension<NavGrid>();
  const std::int64_t frame = engine.time().frameCount();
  if (grid.checkedFrame_ != frame) {
    grid.checkedFrame_ = frame;
    // Sizes and places are read once a second of frames; switching a box on or off counts at once.
    grid.refresh(engine.physics(), frame - grid.measuredFrame_ >= kMeasureFrames);
    if (frame - grid.measuredFrame_ >= kMeasureFrames) grid.measuredFrame_ = frame;
  }
  return grid;
}

void NavGrid::refresh(const PhysicsWorld& world, bool measure) {
  // Which boxes are on is cheap to tell every frame; where they stand and
  // how big they are is read again only when asked (arena boxes never move).
  std::uint64_t which = 0xcbf29ce484222325ULL ^ world.boxes().size();
  for (const BoxCollider* box : world.boxes()) which = (which ^ reinterpret_cast<std::uintptr_t>(box)) * 0x100000001b3ULL;
  if (which == builtFrom_ && generation_ != 0 && !measure) return;
  std::uint64_t shape = 0xcbf29ce484222325ULL;
  for (const BoxCollider* box : world.boxes()) {
    Vec3 lo;
    Vec3 hi;
    if (!stopsBodies(*box, lo, hi)) continue;
    for (const float v : {lo.x, lo.z, hi.x, hi.z}) shape = mix(shape, v);
  }
  const bool same = shape == builtShape_ && generation_ != 0;
  builtFrom_ = which;
  builtShape_ = shape;
  if (!same) rebuild(world);
}

void NavGrid::rebuild(const PhysicsWorld& world) {
  ++generation_;
  struct Footprint {
    float x0, z0, x1, z1;
  };
  std::vector<Footprint> rects;
  for (const BoxCollider* box : world.boxes()) {
    Vec3 lo;
    Vec3 hi;
    if (stopsBodies(*box, lo, hi)) rects.push_back({lo.x, lo.z, hi.x, hi.z});
  }
  width_ = depth_ = 0;
  blocked_.clear();
  steps_.clear();
  clear_.clear();
  if (rects.empty()) return;
  Footprint all = rects.front();
  for (const Footprint& r : rects) all = {std::min(all.x0, r.x0), std::min(all.z0, r.z0), std::max(all.x1, r.x1),
                                     std::max(all.z1, r.z1)};
  // Room round the boxes to walk round them where no walls close the floor.
  all = {all.x0 - kMargin, all.z0 - kMargin, all.x1 + kMargin, all.z1 + kMargin};
  float cell = kCellSize;
  const auto count = [&](float span) { return static_cast<long>(std::ceil(span / cell)) + 1; };
  while (count(all.x1 - all.x0) * count(all.z1 - all.z0) > kMaxCells) cell *= 2;
  if (cell != kCellSize) return;  // too big to walk on a grid: bodies go straight
  minX_ = all.x0;
  minZ_ = all.z0;
  width_ = static_cast<int>(count(all.x1 - all.x0));
  depth_ = static_cast<int>(count(all.z1 - all.z0));
  const auto cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
  blocked_.assign(cells, 0);
  for (const Footprint& r : rects) {
    // Cells whose centre lies within the clearance of the box's footprint.
    const int i0 = std::max(0, cellX(r.x0 - kClearance));
    const int i1 = std::min(width_ - 1, cellX(r.x1 + kClearance));
    const int j0 = std::max(0, cellZ(r.z0 - kClearance));
    const int j1 = std::min(depth_ - 1, cellZ(r.z1 + kClearance));
    for (int j = j0; j <= j1; ++j) {
      for (int i = i0; i <= i1; ++i) {
        const Vec3 c = centre(index(i, j));
        const float dx = c.x - std::clamp(c.x, r.x0, r.x1);
        const float dz = c.z - std::clamp(c.z, r.z0, r.z1);
        if (dx * dx + dz * dz < kClearance * kClearance) blocked_[static_cast<std::size_t>(index(i, j))] = 1;
      }
    }
  }
  // Each cell's open steps, worked out once per build: onto an open cell of
  // the grid, and no corner cutting (a diagonal step needs both side cells open).
  steps_.assign(cells, 0);
  for (int j = 0; j < depth_; ++j) {
    for (int i = 0; i < width_; ++i) {
      std::uint8_t open = 0;
      for (std::size_t k = 0; k < kSteps.size(); ++k) {
        const int x = i + kSteps[k].di;
        const int z = j + kSteps[k].dj;
        if (!inside(x, z) || !openCell(x, z)) continue;
        if (x != i && z != j && (!openCell(x, j) || !openCell(i, z))) continue;
        open = static_cast<std::uint8_t>(open | (1U << k));
      }
      steps_[static_cast<std::size_t>(index(i, j))] = open;
    }
  }
  // Each cell's distance to the nearest blocked cell, in cells along either
  // axis (the larger of the two), 255 at most: two sweeps, each taking the
  // neighbours already swept. Off the grid is open, so only blocked cells count.
  clear_.assign(cells, 255);
  for (std::size_t c = 0; c < cells; ++c) {
    if (blocked_[c] != 0) clear_[c] = 0;
  }
  const auto sweep = [&](int from, int to, int by) {
    for (int j = from; j != to; j += by) {
      for (int i = by > 0 ? 0 : width_ - 1; i >= 0 && i < width_; i += by) {
        std::uint8_t& d = clear_[static_cast<std::size_t>(index(i, j))];
        for (const auto& [di, dj] : {std::pair{-by, 0}, std::pair{-by, -by}, std::pair{0, -by}, std::pair{by, -by}}) {
          if (!inside(i + di, j + dj)) continue;
          const std::uint8_t near = clear_[static_cast<std::size_t>(index(i + di, j + dj))];
          if (near < 255 && near + 1 < d) d = static_cast<std::uint8_t>(near + 1);
        }
      }
    }
  };
  sweep(0, depth_, 1);
  sweep(depth_ - 1, -1, -1);
  nodes_.assign(cells, Node{0, -1, 0, 0});
  // A search pushes its start and at most eight steps from each cell it
  // expands, and its path holds at most every expanded cell and its end:
  // room for both now, so that no search allocates.
  open_.reserve(1 + kSteps.size() * static_cast<std::size_t>(kMaxExpanded), static_cast<std::uint32_t>(cells));
  cells_.reserve(static_cast<std::size_t>(kMaxExpanded) + 1);
  search_ = 0;
}

namespace {

// static_cast<int>(std::floor(v)) without the library floor's own steps
// (straight walks ask it twice a sample): truncation, less one below a
// negative fraction. Far out (and not a number) it asks the library as before.
int floorToInt(float v) {
  if (!(v > -1e9F && v < 1e9F)) return static_cast<int>(std::floor(v));
  const int i = static_cast<int>(v);
  return static_cast<float>(i) > v ? i - 1 : i;
}

}  // namespace

int NavGrid::cellX(float x) const { return floorToInt((x - minX_) / kCellSize); }
int NavGrid::cellZ(float z) const { return floorToInt((z - minZ_) / kCellSize); }

Vec3 NavGrid::centre(int cell) const {
  const int i = cell % width_;
  const int j = cell / width_;
  return {minX_ + (static_cast<float>(i) + 0.5F) * kCellSize, 0, minZ_ + (static_cast<float>(j) + 0.5F) * kCellSize};
}

bool NavGrid::open(Vec3 p) const { return empty() || openCell(cellX(p.x), cellZ(p.z)); }

bool NavGrid::straightWalk(Vec3 a, Vec3 b) const {
  if (empty()) return true;
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (kCellSize * 0.5F))));
  const auto samples = static_cast<float>(steps);
  // A sample's cell's distance to the nearest blocked cell: 0 where it is
  // blocked, -1 off the grid (open floor, nothing known round it).
  const auto clearAt = [&](int s) {
    const float t = static_cast<float>(s) / samples;
    const int i = cellX(a.x + dx * t);
    const int j = cellZ(a.z + dz * t);
    return inside(i, j) ? int{clear_[static_cast<std::size_t>(index(i, j))]} : -1;
  };
  // Blocked samples may lead up to the first open one. A walk whose last
  // sample is blocked needs only one open sample anywhere (or to be a mere
  // step), which is the rule the seeded games were played with; one that
  // ends open must stay open from its first open sample on. Either way the
  // answer is known at the first sample that settles it.
  if (clearAt(steps) == 0) {
    for (int s = 0; s < steps; ++s) {
      if (clearAt(s) != 0) return true;
    }
    return steps <= 2;
  }
  int s = 0;
  int k = clearAt(0);
  while (k == 0) k = clearAt(++s);
  // Samples that stay within a cell's distance k to the nearest blocked cell
  // are open without looking. m samples on, a sample has moved at most m *
  // reach / steps metres along either axis, plus rounding far inside the
  // slack, and a move of k - 1 cells or less lands in a cell at most k - 1 away.
  const double reach = std::max(std::fabs(dx), std::fabs(dz));
  // Worked out for the first distance that lets samples pass, and kept for
  // the next sample of the same distance (a walk along a wall meets few).
  double samplesPerMetre = -1;
  double slack = 0;
  int knownK = -1;
  int knownSkip = 0;
  const auto skippable = [&](int near) {
    if (near < 2) return 0;
    if (reach == 0) return steps;
    if (near == knownK) return knownSkip;
    if (samplesPerMetre < 0) {
      samplesPerMetre = steps / reach;
      slack = 1e-3 + 1e-5 * (std::fabs(a.x) + std::fabs(a.z) + std::fabs(b.x) + std::fabs(b.z) + std::fabs(minX_) +
                             std::fabs(minZ_));
    }
    const double metres = (near - 1) * static_cast<double>(kCellSize) - slack;
    knownK = near;
    knownSkip = static_cast<int>(std::clamp(std::floor(metres * samplesPerMetre), 0.0, static_cast<double>(steps)));
    return knownSkip;
  };
  for (;;) {
    s += 1 + skippable(k);
    if (s >= steps) return true;
    k = clearAt(s);
    if (k == 0) return false;
  }
}

int NavGrid::nearestOpen(int i, int j) const {
  if (inside(i, j) && openCell(i, j)) return index(i, j);
  int best = -1;
  int bestD = std::numeric_limits<int>::max();
  for (int dj = -kSnapCells; dj <= kSnapCells; ++dj) {
    for (int di = -kSnapCells; di <= kSnapCells; ++di) {
      const int x = i + di;
      const int z = j + dj;
      const int d = di * di + dj * dj;
      if (inside(x, z) && openCell(x, z) && d < bestD) {
        best = index(x, z);
        bestD = d;
      }
    }
  }
  return best;
}

bool NavGrid::findPath(Vec3 from, Vec3 to, Path& out) {
  out.clear();
  const int si = cellX(from.x);
  const int sj = cellZ(from.z);
  const int gi = cellX(to.x);
  const int gj = cellZ(to.z);
  if (empty() || straightWalk(from, to)) {
    out.push_back(to);
    return true;
  }
  // Off the grid is open floor: the search starts and ends at its edge.
  const int start = nearestOpen(std::clamp(si, 0, width_ - 1), std::clamp(sj, 0, depth_ - 1));
  const int goal = nearestOpen(std::clamp(gi, 0, width_ - 1), std::clamp(gj, 0, depth_ - 1));
  if (start < 0 || goal < 0) {
    out.push_back(to);
    return false;
  }

  if (++search_ == 0) {
    for (Node& n : nodes_) n.seen = 0;
    search_ = 1;
  }
  // Held apart from the grid's own fields, which the records' writes could
  // otherwise be taken to change.
  const std::uint32_t search = search_;
  const int width = width_;
  Node* const nodes = nodes_.data();
  const std::uint8_t* const open = steps_.data();
  const int goalX = goal % width;
  const int goalZ = goal / width;
  auto heuristicAt = [&](int x, int z) {
    const auto dx = static_cast<float>(std::abs(x - goalX));
    const auto dz = static_cast<float>(std::abs(z - goalZ));
    return std::max(dx, dz) + (kDiagonal - 1) * std::min(dx, dz);
  };
  auto heuristic = [&](int cell) { return heuristicAt(cell % width, cell / width); };
  // Lower f first, equal f by lower cell index, so the order is total and no
  // queue's internals can change it. Costs are never negative, and the bits
  // of non-negative floats order as the floats do: one key of (f, cell)
  // compares as the pair does.
  auto key = [](float f, int cell) {
    return std::uint64_t{std::bit_cast<std::uint32_t>(f)} << 32 | static_cast<std::uint32_t>(cell);
  };
  open_.clear();
  Node& first = nodes[start];
  first = {0, -1, search, heuristic(start)};
  open_.push(key(first.h, start));
  int best = start;
  float bestH = first.h;
  bool reached = false;
  for (int expanded = 0; !open_.empty() && expanded < kMaxExpanded; ++expanded) {
    const std::uint64_t top = open_.pop();
    const auto cell = static_cast<std::int32_t>(static_cast<std::uint32_t>(top));
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(top >> 32));
    const int x = cell % width;
    const int z = cell / width;
    const float h = nodes[cell].h;
    const float g0 = nodes[cell].cost;
    if (f > g0 + h + 1e-4F) continue;  // a stale entry
    if (h < bestH) {
      bestH = h;
      best = cell;
    }
    if (cell == goal) {
      reached = true;
      break;
    }
    // The eight steps written out, each with its own constants: a cell's
    // open steps are a bit each, and a step is tried only where its bit is set.
    const unsigned steps = open[cell];
    const float straight = g0 + 1.0F;
    const float diagonal = g0 + kDiagonal;
    const auto tryStep = [&]<std::size_t k>(std::integral_constant<std::size_t, k>) {
      if ((steps & (1U << k)) == 0) return;
      constexpr Step step = kSteps[k];
      const int next = cell + step.di + step.dj * width;
      Node& n = nodes[next];
      const float g = step.di != 0 && step.dj != 0 ? diagonal : straight;
      if (n.seen != search) {
        // First reached in this search: its distance to the goal never changes after.
        n = {g, cell, search, heuristicAt(x + step.di, z + step.dj)};
      } else {
        if (n.cost <= g) return;
        n.cost = g;
        n.parent = cell;
      }
      open_.push(key(g + n.h, next));
    };
    [&]<std::size_t... k>(std::index_sequence<k...>) {
      (tryStep(std::integral_constant<std::size_t, k>{}), ...);
    }(std::make_index_sequence<kSteps.size()>{});
  }

  const int end = reached ? goal : best;
  cells_.clear();
  for (int c = end; c >= 0; c = nodes_[static_cast<std::size_t>(c)].parent) cells_.push_back(c);
  std::reverse(cells_.begin(), cells_.end());
  // Pull the path straight: from each anchor, go to the farthest cell a straight walk reaches.
  Vec3 anchor = from;
  std::size_t k = 0;
  while (k < cells_.size()) {
    std::size_t far = k;
    while (far + 1 < cells_.size() && straightWalk(anchor, centre(cells_[far + 1]))) ++far;
    if (far + 1 == cells_.size()) break;  // the end is in a straight walk
    anchor = centre(cells_[far]);
    out.push_back(anchor);
    k = far + 1;
  }
  out.push_back(reached ? to : centre(end));
  return reached;
}

}  // namespace arena
