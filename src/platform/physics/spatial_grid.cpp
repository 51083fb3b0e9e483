/*
 * Files entries under the floor cells they cover, and prepares the ray walk that the header's
 * query templates step through. An id's Span, kept in spans_, records where it is filed; a move
 * takes it out of its old cells by that record before filing it under the new one. Filing also
 * updates the group of each cell, the per-group column and row counts, and the rectangle of
 * occupied cells that queries clip to. The cell array must cover a span before bin() touches it,
 * which place() ensures by calling grow() first.
 */
#include "platform/physics/spatial_grid.h"

#include <algorithm>

namespace arena {
namespace {

// False for NaN and infinities too.
bool inReach(float v) { return v >= -SpatialGrid::kReach && v <= SpatialGrid::kReach; }

// A plain loop: the library's find is unrolled four times with a tail, several
// lines of code that a dying body's parts each run once, cold.
template <class List>
void eraseId(List& list, std::uint32_t id) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (list[i] != id) continue;
    // The last entry fills the gap, so removal shifts nothing but the order within the list
    // changes. An id that is not in the list leaves it untouched.
    list[i] = list[n - 1];
    list.pop_back();
    return;
  }
}

}  // namespace

SpatialGrid::Span SpatialGrid::spanOf(FloorRect rect) {
  Span span;
  // Must come before cellOf(), whose cast to int is undefined for NaN or values too large for an
  // int.
  if (!inReach(rect.minX) || !inReach(rect.maxX) || !inReach(rect.minZ) || !inReach(rect.maxZ)) {
    span.where = Span::Where::Everywhere;
    span.unbinnable = true;
    return span;
  }
  span.x0 = cellOf(std::min(rect.minX, rect.maxX) - kPad);
  span.x1 = cellOf(std::max(rect.minX, rect.maxX) + kPad);
  span.z0 = cellOf(std::min(rect.minZ, rect.maxZ) - kPad);
  span.z1 = cellOf(std::max(rect.minZ, rect.maxZ) + kPad);
  // Both ends count. A rectangle from 0 to 10 on both axes pads to -0.05 .. 10.05, cells -1 to 2,
  // so 4 x 4 = 16 cells.
  const long cells = static_cast<long>(span.x1 - span.x0 + 1) * static_cast<long>(span.z1 - span.z0 + 1);
  span.where = cells > kMaxCells ? Span::Where::Everywhere : Span::Where::Cells;
  // With the corners zeroed, two such spans compare equal wherever their rectangles lie, so
  // place() does not refile a large entry each time it moves.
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
  // Refuses before any member has changed, so the grid stays usable as it was.
  if (area > kMaxArea) return false;
  std::vector<CellList> cells(static_cast<std::size_t>(area));
  std::vector<std::int64_t> groups(static_cast<std::size_t>(area), kNoGroup);
  const int width = x1 - x0 + 1;
  const int depth = z1 - z0 + 1;
  for (int x = 0; x < width_; ++x) {
    for (int z = 0; z < depth_; ++z) {
      // The index depends on the depth and the origin, so every old cell gets a new place.
      // cellAt() and cellIndex() still read the old layout here, which is why the members are set
      // only at the end.
      const auto to = static_cast<std::size_t>(x + originX_ - x0) * static_cast<std::size_t>(depth) +
                      static_cast<std::size_t>(z + originZ_ - z0);
      cells[to] = std::move(cellAt(x + originX_, z + originZ_));
      groups[to] = cellGroups_[cellIndex(x + originX_, z + originZ_)];
    }
  }
  for (Extent& e : extents_) {
    std::vector<std::uint32_t> columns(static_cast<std::size_t>(width));
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(depth));
    // Counts are stored relative to the origin: if originX_ goes from -8 to -12, old column 0
    // lands at index 4 and the new columns start at zero.
    std::copy(e.columns.begin(), e.columns.end(), columns.begin() + (originX_ - x0));
    std::copy(e.rows.begin(), e.rows.end(), rows.begin() + (originZ_ - z0));
    e.columns = std::move(columns);
    e.rows = std::move(rows);
  }
  for (CellList& cell : cells) cell.reserve(cellRoom_);
  cells_ = std::move(cells);
  cellGroups_ = std::move(groups);
  originX_ = x0;
  originZ_ = z0;
  width_ = width;
  depth_ = depth;
  return true;
}

void SpatialGrid::roomInEachCell(std::size_t entries) {
  cellRoom_ = std::max(cellRoom_, entries);
  for (CellList& cell : cells_) cell.reserve(cellRoom_);
}

SpatialGrid::Cells SpatialGrid::place(std::uint32_t id, FloorRect rect) {
  if (id >= spans_.size()) spans_.resize(id + 1);
  Span next = spanOf(rect);
  if (next.where == Span::Where::Cells && !covers(next) && !grow(next)) {
    next = Span{};
    next.where = Span::Where::Everywhere;
  }
  // spanOf() knows no group. Without this copy the entry would lose its group, and a grouped entry
  // would never compare equal to its old span.
  next.group = spans_[id].group;
  if (spans_[id] != next) {
    unbin(id, spans_[id]);
    bin(id, next);
    spans_[id] = next;
  }
  return next.where == Span::Where::Cells ? Cells{next.x0, next.z0, next.x1, next.z1} : Cells{};
}

void SpatialGrid::remove(std::uint32_t id) {
  if (id >= spans_.size()) return;
  unbin(id, spans_[id]);
  // Clears the group as well, and leaves the span filed nowhere, so a second remove() finds
  // nothing to take out.
  spans_[id] = Span{};
}

void SpatialGrid::setGroup(std::uint32_t id, std::int64_t group) {
  if (id >= spans_.size()) spans_.resize(id + 1);
  Span& span = spans_[id];
  if (span.group == group) return;
  if (span.where != Span::Where::Cells) {
    span.group = group;
    return;
  }
  count(span.group, span, -1);
  // Has to sit between the two counts and ahead of regroupCell(), which reads the group from
  // spans_.
  span.group = group;
  count(group, span, 1);
  for (int x = span.x0; x <= span.x1; ++x) {
    for (int z = span.z0; z <= span.z1; ++z) regroupCell(x, z);
  }
}

// Finds the group's extent or adds an empty one. Adding may move the others, so a returned
// reference holds only until the next new group. Extents stay in the list after their last entry
// goes.
SpatialGrid::Extent& SpatialGrid::extentOf(std::int64_t group) {
  for (Extent& e : extents_) {
    if (e.group == group) return e;
  }
  Extent& e = extents_.emplace_back();
  e.group = group;
  e.columns.assign(static_cast<std::size_t>(width_), 0);
  e.rows.assign(static_cast<std::size_t>(depth_), 0);
  return e;
}

// `by` is 1 or -1; as unsigned, -1 wraps round and so subtracts one from each count.
void SpatialGrid::count(std::int64_t group, const Span& span, int by) {
  if (groups_ == Groups::Ignored) return;
  Extent& e = extentOf(group);
  for (int x = span.x0; x <= span.x1; ++x) e.columns[static_cast<std::size_t>(x - originX_)] += static_cast<std::uint32_t>(by);
  for (int z = span.z0; z <= span.z1; ++z) e.rows[static_cast<std::size_t>(z - originZ_)] += static_cast<std::uint32_t>(by);
  Cells& b = e.box;
  if (by > 0) {
    b = e.entries++ == 0 ? Cells{span.x0, span.z0, span.x1, span.z1}
                         : Cells{std::min(b.x0, span.x0), std::min(b.z0, span.z0), std::max(b.x1, span.x1),
                               std::max(b.z1, span.z1)};
    return;
  }
  // Returning at zero also protects the loops below, which stop only at a nonzero count. With
  // spans over columns 0-2 and 2-5, dropping the second leaves 3 to 5 at zero, and x1 steps from 5
  // back to 2.
  if (--e.entries == 0) {
    b = Cells{};
    return;
  }
  // The rectangle shrinks to the columns and rows still covered.
  auto covered = [](const std::vector<std::uint32_t>& counts, int at, int origin) {
    return counts[static_cast<std::size_t>(at - origin)] != 0;
  };
  while (!covered(e.columns, b.x0, originX_)) ++b.x0;
  while (!covered(e.columns, b.x1, originX_)) --b.x1;
  while (!covered(e.rows, b.z0, originZ_)) ++b.z0;
  while (!covered(e.rows, b.z1, originZ_)) --b.z1;
}

void SpatialGrid::regroupCell(int x, int z) {
  const std::size_t c = cellIndex(x, z);
  std::int64_t g = kNoGroup;
  const CellList& ids = cells_[c];
  if (!ids.empty()) {
    g = spans_[ids.front()].group;
    for (const std::uint32_t id : ids) {
      if (spans_[id].group != g) {
        g = kMixed;
        break;
      }
    }
  }
  cellGroups_[c] = g;
}

SpatialGrid::Cells SpatialGrid::othersThan(std::int64_t pass) const {
  Cells box;
  bool any = false;
  for (const Extent& e : extents_) {
    // An emptied extent holds the rectangle of none, whose zero corner would wrongly stretch the
    // union towards cell (0, 0).
    if (e.group == pass || e.entries == 0) continue;
    box = any ? Cells{std::min(box.x0, e.box.x0), std::min(box.z0, e.box.z0), std::max(box.x1, e.box.x1),
                    std::max(box.z1, e.box.z1)}
              : e.box;
    any = true;
  }
  return box;
}

void SpatialGrid::unbin(std::uint32_t id, const Span& span) {
  ++version_;
  if (span.where != Span::Where::Cells) {
    if (span.where == Span::Where::Everywhere) unbinEverywhere(id, span);
    return;
  }
  for (int x = span.x0; x <= span.x1; ++x) {
    for (int z = span.z0; z <= span.z1; ++z) {
      CellList& ids = cellAt(x, z);
      eraseId(ids, id);
      // Only a mixed cell can become of one group by losing an entry.
      std::int64_t& g = cellGroups_[cellIndex(x, z)];
      if (ids.empty()) {
        g = kNoGroup;
      } else if (g == kMixed) {
        regroupCell(x, z);
      }
    }
  }
  if (groups_ == Groups::Kept) count(span.group, span, -1);
  // The occupied rectangle does not shrink as single entries leave; it starts afresh only once the
  // last binned one has gone.
  if (--binned_ == 0) emptied();
}

void SpatialGrid::unbinEverywhere(std::uint32_t id, const Span& span) {
  eraseId(everywhere_, id);
  if (span.unbinnable) --unbinnable_;
}

void SpatialGrid::emptied() {
  loX_ = loZ_ = 0;
  hiX_ = hiZ_ = -1;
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
    for (int z = span.z0; z <= span.z1; ++z) {
      CellList& ids = cellAt(x, z);
      std::int64_t& g = cellGroups_[cellIndex(x, z)];
      // An empty cell takes the entry's group, a matching one keeps its own, any other turns
      // mixed: group 5 joined by group 7 gives kMixed.
      g = ids.empty() ? span.group : g == span.group ? g : kMixed;
      ids.push_back(id);
    }
  }
  count(span.group, span, 1);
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
  // Written as a negation so that a NaN maxT is refused too.
  if (!(maxT >= 0)) return false;
  // Clip [0, maxT] to the rectangle of the occupied cells, one axis at a time.
  float t0 = 0;
  float t1 = maxT;
  auto clip = [&](float o, float d, int lo, int hi) {
    const float l = static_cast<float>(lo) * kCellSize;
    const float h = static_cast<float>(hi + 1) * kCellSize;
    // A ray parallel to this axis's borders never crosses them: it is either between them
    // throughout or misses, and dividing by zero could give NaN.
    if (d == 0) return o >= l && o <= h;
    float a = (l - o) / d;
    float b = (h - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return true;
  };
  if (!clip(origin.x, dir.x, cells.x0, cells.x1) || !clip(origin.z, dir.z, cells.z0, cells.z1)) return false;
  // The slack keeps a ray that just touches the rectangle from being lost to rounding.
  if (t0 > t1 + slack(t1)) return false;
  walk.cells = cells;
  walk.origin = origin;
  walk.dx = dir.x;
  walk.dz = dir.z;
  // The entry point can lie on the far border, one cell outside. For cells 2 to 5 (8 to 24 m), a
  // ray from x = 30 along -1 enters at t0 = 6, x = 24, which is cell 6 and is clamped to 5.
  walk.x = std::clamp(cellOf(origin.x + dir.x * t0), cells.x0, cells.x1);
  walk.z = std::clamp(cellOf(origin.z + dir.z * t0), cells.z0, cells.z1);
  walk.enter = t0;
  walk.nextX = crossing(origin.x, dir.x, walk.x);
  walk.nextZ = crossing(origin.z, dir.z, walk.z);
  return true;
}

}  // namespace arena
