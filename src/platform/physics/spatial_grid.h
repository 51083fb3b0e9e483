#pragma once
// A uniform grid of square cells over the floor plane (x, z): the broad phase
// of ray casts, wall contacts and "nearest within range" searches. An entry
// covers every cell its rectangle overlaps; a query hands the caller the
// entries of the cells it reaches, nearest cells first, and the caller runs
// the exact test and keeps the best by its own keys, so the answer never
// depends on the order entries were placed in or sit in a cell. An entry may
// be handed out more than once. Entries over too many cells or beyond the
// grid's reach are handed to every query instead.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace arena {

struct FloorRect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

class SpatialGrid {
 public:
  // Side of a cell in metres: a body and its nearest neighbours.
  static constexpr float kCellSize = 4.0F;
  // Rectangles grow by this much on every side before they are binned, far
  // more than any rounding in a query, so an entry touching a cell border is
  // in the cells on both sides.
  static constexpr float kPad = 0.05F;
  // Coordinates (metres from the origin) the cells reach; arenas are far smaller.
  static constexpr float kReach = 1e4F;
  // An entry over more cells than this (a floor) is handed to every query.
  static constexpr int kMaxCells = 64;
  // The cells are one array over the rectangle the entries have needed,
  // grown as they spread, up to this many cells (a square of about a
  // kilometre); an entry farther out is handed to every query.
  static constexpr long kMaxArea = 1L << 16;

  // Whether a query from this point can walk the cells.
  static bool reaches(Vec3 p) { return std::fabs(p.x) <= kReach && std::fabs(p.z) <= kReach; }

  // Puts an entry in the cells of `rect`, or moves it there.
  void place(std::uint32_t id, FloorRect rect);
  void remove(std::uint32_t id);
  // Entries whose rectangle is not finite or goes beyond the reach: exact
  // tests against them may overflow, so callers test everything in turn.
  std::size_t unbinnable() const { return unbinnable_; }

  // Visits the entries of the cells the ray from `origin` along `dir`
  // (normalised; only x and z matter here) crosses for 0 <= t <= maxT, cell
  // by cell in order, stopping before a cell it enters beyond `bound()`: the
  // distance of the best hit so far.
  template <class Visit, class Bound>
  void alongRay(Vec3 origin, Vec3 dir, float maxT, Visit&& visit, Bound&& bound) const {
    alongRay(*this, *this, origin, dir, maxT, visit, bound);
  }
  // The same walk through two grids at once (spheres and boxes): each cell's
  // entries of `a`, then of `b`, so a hit in either shortens the walk.
  template <class Visit, class Bound>
  static void alongRay(const SpatialGrid& a, const SpatialGrid& b, Vec3 origin, Vec3 dir, float maxT, Visit&& visit,
                       Bound&& bound);

  // Visits the entries ring by ring outwards from `at` (ring k holds the
  // cells k steps away), stopping once every entry not yet visited is
  // farther than `bound()` in the floor plane. `ring(k)` is told before ring
  // k is visited (entries handed to every query come before ring 0).
  template <class Visit, class Bound, class Ring>
  void around(Vec3 at, Visit&& visit, Bound&& bound, Ring&& ring) const;
  template <class Visit, class Bound>
  void around(Vec3 at, Visit&& visit, Bound&& bound) const {
    around(at, visit, bound, [](int) {});
  }
  // How far from the point a query starts at, in the floor plane, every
  // entry met in ring k is at the least.
  static float ringDistance(int k) { return static_cast<float>(k - 1) * kCellSize - kPad; }

  // Visits the entries of every cell that `rect` overlaps.
  template <class Visit>
  void overlapping(FloorRect rect, Visit&& visit) const;
  // A rectangle of cells, both ends in.
  struct Cells {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const Cells&) const = default;
  };
  // The cells `overlapping` visits for `rect`, clipped to the occupied ones.
  Cells cellsOf(FloorRect rect) const {
    return {std::max(cellOf(rect.minX), loX_), std::max(cellOf(rect.minZ), loZ_), std::min(cellOf(rect.maxX), hiX_),
            std::min(cellOf(rect.maxZ), hiZ_)};
  }
  // Changes whenever an entry comes, goes or moves to other cells: while it
  // stays, a query of the same cells hands out the same entries.
  std::uint64_t version() const { return version_; }

 private:
  struct Span {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    enum class Where : std::uint8_t { None, Cells, Everywhere } where = Where::None;
    bool unbinnable = false;
    bool operator==(const Span&) const = default;
  };
  struct Walk {
    Cells cells;  // the occupied cells it walks through
    Vec3 origin;
    float dx = 0, dz = 0;
    int x = 0, z = 0;
    float enter = 0;  // t at which the ray enters cell (x, z)
    // t at which it crosses the cell's far border on each axis: a step
    // changes one axis, so the other's stays as it was.
    float nextX = 0, nextZ = 0;
  };

  // floor(v / kCellSize) for |v| within the reach (the cell side is a power
  // of two, so the product is exact).
  static int cellOf(float v) {
    const float t = v * (1.0F / kCellSize);
    const int i = static_cast<int>(t);
    return t < static_cast<float>(i) ? i - 1 : i;
  }
  static float slack(float t) { return 1e-3F + std::fabs(t) * 1e-6F; }
  static Span spanOf(FloorRect rect);
  const std::vector<std::uint32_t>* cell(int x, int z) const {
    const auto i = static_cast<unsigned>(x - originX_);
    const auto j = static_cast<unsigned>(z - originZ_);
    if (i >= static_cast<unsigned>(width_) || j >= static_cast<unsigned>(depth_)) return nullptr;
    return &cells_[static_cast<std::size_t>(i) * static_cast<std::size_t>(depth_) + j];
  }
  std::vector<std::uint32_t>& cellAt(int x, int z) {
    return cells_[static_cast<std::size_t>(x - originX_) * static_cast<std::size_t>(depth_) +
                  static_cast<std::size_t>(z - originZ_)];
  }
  bool covers(const Span& span) const {
    return span.x0 >= originX_ && span.x1 < originX_ + width_ && span.z0 >= originZ_ && span.z1 < originZ_ + depth_;
  }
  // Grows the array to hold the span's cells; false when it would get too big.
  bool grow(const Span& span);
  template <class Visit>
  void visitCell(int x, int z, Visit& visit) const {
    if (const auto* ids = cell(x, z)) {
      for (const std::uint32_t id : *ids) visit(id);
    }
  }
  template <class Visit>
  void visitRing(int cx, int cz, int k, Visit& visit) const;
  void unbin(std::uint32_t id, const Span& span);
  void bin(std::uint32_t id, const Span& span);
  // Clips the ray to `cells`; false when it misses them all.
  static bool startWalk(Vec3 origin, Vec3 dir, float maxT, Cells cells, Walk& walk);
  // The t at which the ray crosses cell c's far border along one axis.
  static float crossing(float o, float d, int c);
  // Moves to the next cell along the ray; false once it leaves the occupied
  // cells.
  static bool stepWalk(Walk& walk);

  // Cells of [originX, originX + width) x [originZ, originZ + depth), by x then
  // z.
  std::vector<std::vector<std::uint32_t>> cells_;
  int originX_ = 0, originZ_ = 0, width_ = 0, depth_ = 0;
  std::vector<Span> spans_;  // by entry id
  std::vector<std::uint32_t> everywhere_;
  std::size_t unbinnable_ = 0;
  std::size_t binned_ = 0;
  std::uint64_t version_ = 1;
  // Cells any binned entry has covered since the grid was last empty.
  int loX_ = 0, loZ_ = 0, hiX_ = -1, hiZ_ = -1;
};

template <class Visit, class Bound>
void SpatialGrid::alongRay(const SpatialGrid& a, const SpatialGrid& b, Vec3 origin, Vec3 dir, float maxT,
                           Visit&& visit, Bound&& bound) {
  const bool both = &a != &b;
  for (std::size_t i = 0; i < a.everywhere_.size(); ++i) visit(a.everywhere_[i]);
  if (both) {
    for (std::size_t i = 0; i < b.everywhere_.size(); ++i) visit(b.everywhere_[i]);
  }
  // The cells either grid has used.
  Cells cells;
  for (const SpatialGrid* g : {&a, &b}) {
    if (g->binned_ == 0) continue;
    const bool first = cells.x1 < cells.x0;
    cells.x0 = first ? g->loX_ : std::min(cells.x0, g->loX_);
    cells.z0 = first ? g->loZ_ : std::min(cells.z0, g->loZ_);
    cells.x1 = first ? g->hiX_ : std::max(cells.x1, g->hiX_);
    cells.z1 = first ? g->hiZ_ : std::max(cells.z1, g->hiZ_);
  }
  Walk walk;
  if (cells.x1 < cells.x0 || !startWalk(origin, dir, maxT, cells, walk)) return;
  do {
    const float limit = std::min(maxT, bound());
    if (walk.enter > limit + slack(limit)) return;
    a.visitCell(walk.x, walk.z, visit);
    if (both) b.visitCell(walk.x, walk.z, visit);
  } while (stepWalk(walk));
}

template <class Visit, class Bound, class Ring>
void SpatialGrid::around(Vec3 at, Visit&& visit, Bound&& bound, Ring&& ring) const {
  for (std::size_t i = 0; i < everywhere_.size(); ++i) visit(everywhere_[i]);
  if (binned_ == 0) return;
  const int cx = cellOf(at.x);
  const int cz = cellOf(at.z);
  for (int k = 0;; ++k) {
    if (k > 0) {
      // Rings 0 .. k-1 cover every point within (k-1) cells of `at`; an
      // entry outside them is farther than that by at least the padding.
      const int done = k - 1;
      if (static_cast<float>(done) * kCellSize >= bound()) return;
      if (cx - done <= loX_ && cx + done >= hiX_ && cz - done <= loZ_ && cz + done >= hiZ_) return;
    }
    ring(k);
    visitRing(cx, cz, k, visit);
  }
}

template <class Visit>
void SpatialGrid::visitRing(int cx, int cz, int k, Visit& visit) const {
  if (k == 0) {
    visitCell(cx, cz, visit);
    return;
  }
  const int x0 = std::max(cx - k, loX_);
  const int x1 = std::min(cx + k, hiX_);
  for (const int z : {cz - k, cz + k}) {
    if (z < loZ_ || z > hiZ_) continue;
    for (int x = x0; x <= x1; ++x) visitCell(x, z, visit);
  }
  const int z0 = std::max(cz - k + 1, loZ_);
  const int z1 = std::min(cz + k - 1, hiZ_);
  for (const int x : {cx - k, cx + k}) {
    if (x < loX_ || x > hiX_) continue;
    for (int z = z0; z <= z1; ++z) visitCell(x, z, visit);
  }
}

template <class Visit>
void SpatialGrid::overlapping(FloorRect rect, Visit&& visit) const {
  for (std::size_t i = 0; i < everywhere_.size(); ++i) visit(everywhere_[i]);
  if (binned_ == 0) return;
  const Cells c = cellsOf(rect);
  for (int x = c.x0; x <= c.x1; ++x) {
    for (int z = c.z0; z <= c.z1; ++z) visitCell(x, z, visit);
  }
}

}  // namespace arena
