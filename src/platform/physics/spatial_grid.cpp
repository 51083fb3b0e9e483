#include "platform/physics/spatial_grid.h"

#include <algorithm>
#include <limits>

namespace arena {
namespace {

// False for NaN and infinities too.
bool inReach(float v) { return v >= -SpatialGrid::kReach && v <= SpatialGrid::kReach; }

void erase(std::vector<std::uint32_t>& list, std::uint32_t id) {
  const auto it = std::find(list.begin(), list.end(), id);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

SpatialGrid::Span SpatialGrid::spanOf(FloorRect rect) {
  Span span;
  if (!inReach(rect.minX) || !inReach(rect.maxX) || !inReach(rect.minZ) || !inReach(rect.maxZ)) {
    span.where = Span::Where::Everywhere;
    span.unbinnable = true;
    return span;
  }
  span.x0 = cellOf(std::min(rect.minX, rect.maxX) - kPad);
  span.x1 = cellOf(std::max(rect.minX, rect.maxX) + kPad);
  span.z0 = cellOf(std::min(rect.minZ, rect.maxZ) - kPad);
  span.z1 = cellOf(std::max(rect.minZ, rect.maxZ) + kPad);
  const long cells = static_cast<long>(span.x1 - span.x0 + 1) * static_cast<long>(span.z1 - span.z0 + 1);
  span.where = cells > kMaxCells ? Span::Where::Everywhere : Span::Where::Cells;
  if (cells > kMaxCells) span.x0 = span.x1 = span.z0 = span.z1 = 0;
  return span;
}

bool SpatialGrid::grow(const Span& span) {
  // Room to spread a little before the next growth.
  constexpr int kMargin = 8;
  int x0 = span.x0 - kMargin;
  int z0 = span.z0 - kMargin;
  int x1 = span.x1 + kMargin;
  int z1 = span.z1 + kMargin;
  if (width_ > 0) {
    x0 = std::min(x0, originX_);
    z0 = std::min(z0, originZ_);
    x1 = std::max(x1, originX_ + width_ - 1);
    z1 = std::max(z1, originZ_ + depth_ - 1);
  }
  const long area = static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1);
  if (area > kMaxArea) return false;
  std::vector<std::vector<std::uint32_t>> cells(static_cast<std::size_t>(area));
  const int width = x1 - x0 + 1;
  const int depth = z1 - z0 + 1;
  for (int x = 0; x < width_; ++x) {
    for (int z = 0; z < depth_; ++z) {
      const auto to = static_cast<std::size_t>(x + originX_ - x0) * static_cast<std::size_t>(depth) +
                      static_cast<std::size_t>(z + originZ_ - z0);
      cells[to] = std::move(cellAt(x + originX_, z + originZ_));
    }
  }
  cells_ = std::move(cells);
  originX_ = x0;
  originZ_ = z0;
  width_ = width;
  depth_ = depth;
  return true;
}

void SpatialGrid::place(std::uint32_t id, FloorRect rect) {
  if (id >= spans_.size()) spans_.resize(id + 1);
  Span next = spanOf(rect);
  if (next.where == Span::Where::Cells && !covers(next) && !grow(next)) {
    next = Span{};
    next.where = Span::Where::Everywhere;
  }
  if (spans_[id] == next) return;
  unbin(id, spans_[id]);
  bin(id, next);
  spans_[id] = next;
}

void SpatialGrid::remove(std::uint32_t id) {
  if (id >= spans_.size()) return;
  unbin(id, spans_[id]);
  spans_[id] = Span{};
}

void SpatialGrid::unbin(std::uint32_t id, const Span& span) {
  ++version_;
  if (span.where == Span::Where::Everywhere) {
    erase(everywhere_, id);
    if (span.unbinnable) --unbinnable_;
    return;
  }
  if (span.where != Span::Where::Cells) return;
  for (int x = span.x0; x <= span.x1; ++x) {
    for (int z = span.z0; z <= span.z1; ++z) erase(cellAt(x, z), id);
  }
  if (--binned_ == 0) {
    loX_ = loZ_ = 0;
    hiX_ = hiZ_ = -1;
  }
}

void SpatialGrid::bin(std::uint32_t id, const Span& span) {
  ++version_;
  if (span.where == Span::Where::Everywhere) {
    everywhere_.push_back(id);
    if (span.unbinnable) ++unbinnable_;
    return;
  }
  if (span.where != Span::Where::Cells) return;
  for (int x = span.x0; x <= span.x1; ++x) {
    for (int z = span.z0; z <= span.z1; ++z) cellAt(x, z).push_back(id);
  }
  if (binned_++ == 0) {
    loX_ = span.x0;
    loZ_ = span.z0;
    hiX_ = span.x1;
    hiZ_ = span.z1;
  } else {
    loX_ = std::min(loX_, span.x0);
    loZ_ = std::min(loZ_, span.z0);
    hiX_ = std::max(hiX_, span.x1);
    hiZ_ = std::max(hiZ_, span.z1);
  }
}

bool SpatialGrid::startWalk(Vec3 origin, Vec3 dir, float maxT, Cells cells, Walk& walk) {
  if (!(maxT >= 0)) return false;
  // Clip [0, maxT] to the rectangle of the occupied cells, one axis at a time.
  float t0 = 0;
  float t1 = maxT;
  auto clip = [&](float o, float d, int lo, int hi) {
    const float l = static_cast<float>(lo) * kCellSize;
    const float h = static_cast<float>(hi + 1) * kCellSize;
    if (d == 0) return o >= l && o <= h;
    float a = (l - o) / d;
    float b = (h - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return true;
  };
  if (!clip(origin.x, dir.x, cells.x0, cells.x1) || !clip(origin.z, dir.z, cells.z0, cells.z1)) return false;
  if (t0 > t1 + slack(t1)) return false;
  walk.cells = cells;
  walk.origin = origin;
  walk.dx = dir.x;
  walk.dz = dir.z;
  walk.x = std::clamp(cellOf(origin.x + dir.x * t0), cells.x0, cells.x1);
  walk.z = std::clamp(cellOf(origin.z + dir.z * t0), cells.z0, cells.z1);
  walk.enter = t0;
  walk.nextX = crossing(origin.x, dir.x, walk.x);
  walk.nextZ = crossing(origin.z, dir.z, walk.z);
  return true;
}

float SpatialGrid::crossing(float o, float d, int c) {
  if (d > 0) return (static_cast<float>(c + 1) * kCellSize - o) / d;
  if (d < 0) return (static_cast<float>(c) * kCellSize - o) / d;
  return std::numeric_limits<float>::infinity();
}

bool SpatialGrid::stepWalk(Walk& walk) {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  if (walk.nextX == kNever && walk.nextZ == kNever) return false;
  if (walk.nextX <= walk.nextZ) {
    walk.x += walk.dx > 0 ? 1 : -1;
    walk.enter = std::max(walk.enter, walk.nextX);
    walk.nextX = crossing(walk.origin.x, walk.dx, walk.x);
  } else {
    walk.z += walk.dz > 0 ? 1 : -1;
    walk.enter = std::max(walk.enter, walk.nextZ);
    walk.nextZ = crossing(walk.origin.z, walk.dz, walk.z);
  }
  const Cells& c = walk.cells;
  return walk.x >= c.x0 && walk.x <= c.x1 && walk.z >= c.z0 && walk.z <= c.z1;
}

}  // namespace arena
