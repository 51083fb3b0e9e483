#pragma once
// A uniform grid of square cells over the floor plane (x, z): the broad phase
// of ray casts, wall contacts and "nearest within range" searches. An entry
// covers every cell its rectangle overlaps; a query hands the caller the
// entries of the cells it reaches, nearest cells first, and the caller runs
// the exact test and keeps the best by its own keys, so the answer never
// depends on the order entries were placed in or sit in a cell. An entry may
// be handed out more than once. Entries over too many cells or beyond the
// grid's reach are handed to every query instead.
//
// An entry may belong to a group (a marker's side). A query may pass one
// group by beyond its first rings: the grid keeps, for each cell, the group
// all its entries share, and for each group the rectangle of cells it
// occupies, so such a query walks only the cells where other groups stand.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/recycler.h"

namespace arena {

struct FloorRect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// Four floats at once, lane by lane the very operations one at a time would
// be: the check every mover makes on its rectangle.
namespace lanes {
using Four = float __attribute__((vector_size(16)));
using Mask = std::int32_t __attribute__((vector_size(16)));
inline bool all(Mask m) {
  std::uint64_t halves[2];
  std::memcpy(halves, &m, sizeof halves);
  return (halves[0] & halves[1]) == ~std::uint64_t{0};
}
}  // namespace lanes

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

  // No group: never passed by.
  static constexpr std::int64_t kNoGroup = INT64_MIN;

  // Whether the grid keeps, for each group, the cells it occupies, which
  // aroundPassing() needs. A grid whose queries never pass a group by (the
  // colliders') spares that count on every entry that comes or goes, a
  // dying body's three parts among them; aroundPassing() then passes nothing by.
  enum class Groups : std::uint8_t { Kept, Ignored };
  explicit SpatialGrid(Groups groups = Groups::Kept) : groups_(groups) {}

  // A rectangle of cells, both ends in.
  struct Cells {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const Cells&) const = default;
  };
  // Puts an entry in the cells of `rect`, or moves it there; it keeps its
  // group. Returns the cells it is filed in, none (x1 < x0) when it is handed
  // to every query instead.
  Cells place(std::uint32_t id, FloorRect rect);
  // Room for entries with ids below `ids`, so that placing them allocates nothing.
  void reserve(std::size_t ids) { spans_.reserve(ids); }
  // Room in every cell, and in every cell the grid grows later, for
  // `entries` entries: a cell never holds more than the grid does, so while
  // the grid's entries stay within that no cell's list grows in play and
  // takes storage the recycler keeps for copies still to come.
  void roomInEachCell(std::size_t entries);
  // The cells an entry is filed in as the metres of their low borders (the
  // grid reaches no farther than a float holds exactly), none (NaN) when it
  // is handed to every query: what a mover keeps to ask keeps() cheaply.
  struct Borders {
    float x0 = kNone, z0 = kNone, x1 = kNone, z1 = kNone;
    static constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  };
  static Borders bordersOf(const Cells& held) {
    if (held.x1 < held.x0) return {};
    return {static_cast<float>(held.x0) * kCellSize, static_cast<float>(held.z0) * kCellSize,
            static_cast<float>(held.x1) * kCellSize, static_cast<float>(held.z1) * kCellSize};
  }
  // Whether an entry filed in `held` (as place() returned) would be filed in
  // the very same cells at `rect`: then placing it there changes nothing, and
  // a mover that stays within its cells needs no call to place() at all.
  static bool keeps(const Cells& held, const FloorRect& rect) { return keeps(bordersOf(held), rect); }
  static bool keeps(const Borders& held, const FloorRect& rect) {
    // Unordered or NaN corners fail here and take place()'s own checks; so
    // do cells of none, whose borders compare false.
    if (!(rect.minX <= rect.maxX && rect.minZ <= rect.maxZ)) return false;
    // cellOf(v) == c exactly when c * kCellSize <= v < (c + 1) * kCellSize: the
    // side is a power of two, so both bounds are exact. All four at once
    // (v + -kPad is v - kPad).
    const lanes::Four v = lanes::Four{rect.minX, rect.maxX, rect.minZ, rect.maxZ} + lanes::Four{-kPad, kPad, -kPad, kPad};
    const lanes::Four lo{held.x0, held.x1, held.z0, held.z1};
    return lanes::all((v >= lo) & (v < lo + kCellSize));
  }
  void remove(std::uint32_t id);
  // Sets an entry's group, binned or not (a removed entry has none). Its
  // place within its cells stays as it is.
  void setGroup(std::uint32_t id, std::int64_t group);
  std::int64_t group(std::uint32_t id) const { return id < spans_.size() ? spans_[id].group : kNoGroup; }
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

  // As around(), but from ring `firstPassing` on the entries of group `pass`
  // are left out, and the walk keeps to the cells other groups occupy,
  // stopping once it has covered them. Entries of other groups are visited
  // in the same order as around() visits them.
  template <class Visit, class Bound>
  void aroundPassing(Vec3 at, std::int64_t pass, int firstPassing, Visit&& visit, Bound&& bound) const;

  // Visits the entries of every cell that `rect` overlaps.
  template <class Visit>
  void overlapping(FloorRect rect, Visit&& visit) const;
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
    std::int64_t group = kNoGroup;
    bool operator==(const Span&) const = default;
  };
  // The binned entries of one group: how many cover each column and row of
  // the cell array, and the rectangle those counts span.
  struct Extent {
    std::int64_t group = kNoGroup;
    std::size_t entries = 0;
    std::vector<std::uint32_t> columns, rows;
    Cells box;
  };
  // A cell whose entries are not all of one group.
  static constexpr std::int64_t kMixed = INT64_MIN + 1;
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
  // A cell's entries; their storage comes back from the recycler when a
  // cell outgrows it, so a cell reaching a new size costs no allocation
  // once destroyed bodies have given such blocks back.
  using CellList = RecycledVector<std::uint32_t>;
  const CellList* cell(int x, int z) const {
    const auto i = static_cast<unsigned>(x - originX_);
    const auto j = static_cast<unsigned>(z - originZ_);
    if (i >= static_cast<unsigned>(width_) || j >= static_cast<unsigned>(depth_)) return nullptr;
    return &cells_[static_cast<std::size_t>(i) * static_cast<std::size_t>(depth_) + j];
  }
  CellList& cellAt(int x, int z) {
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
  void visitRing(int cx, int cz, int k, Visit& visit) const {
    visitRing(cx, cz, k, Cells{loX_, loZ_, hiX_, hiZ_}, visit);
  }
  // The cells of ring k within `clip`.
  template <class Cell>
  static void ringCells(int cx, int cz, int k, const Cells& clip, Cell&& cell);
  template <class Visit>
  void visitRing(int cx, int cz, int k, const Cells& clip, Visit& visit) const {
    ringCells(cx, cz, k, clip, [&](int x, int z) { visitCell(x, z, visit); });
  }
  static bool within(int cx, int cz, int done, const Cells& box) {
    return cx - done <= box.x0 && cx + done >= box.x1 && cz - done <= box.z0 && cz + done >= box.z1;
  }
  // The rectangle of the binned entries of every group but `pass`.
  Cells othersThan(std::int64_t pass) const;
  std::size_t cellIndex(int x, int z) const {
    return static_cast<std::size_t>(x - originX_) * static_cast<std::size_t>(depth_) +
           static_cast<std::size_t>(z - originZ_);
  }
  Extent& extentOf(std::int64_t group);
  void count(std::int64_t group, const Span& span, int by);
  void regroupCell(int x, int z);
  void unbin(std::uint32_t id, const Span& span);
  // unbin()'s rare cases, out of its way: a dying body's parts run the
  // cell loop alone, in a few lines of code.
  [[gnu::cold]] void unbinEverywhere(std::uint32_t id, const Span& span);
  [[gnu::cold]] void emptied();
  void bin(std::uint32_t id, const Span& span);
  // Clips the ray to `cells`; false when it misses them all.
  static bool startWalk(Vec3 origin, Vec3 dir, float maxT, Cells cells, Walk& walk);
  // The t at which the ray crosses cell c's far border along one axis.
  static float crossing(float o, float d, int c) {
    if (d > 0) return (static_cast<float>(c + 1) * kCellSize - o) / d;
    if (d < 0) return (static_cast<float>(c) * kCellSize - o) / d;
    return std::numeric_limits<float>::infinity();
  }
  // Moves to the next cell along the ray; false once it leaves the occupied
  // cells. Inline: a ray takes a step for every cell it crosses.
  static bool stepWalk(Walk& walk) {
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

  // Cells of [originX, originX + width) x [originZ, originZ + depth), by x then
  // z.
  std::vector<CellList> cells_;
  // By cell as cells_: the group all its entries share, kMixed when they do
  // not (an empty cell's is kNoGroup).
  std::vector<std::int64_t> cellGroups_;
  std::vector<Extent> extents_;  // none when groups_ is Ignored
  Groups groups_;
  int originX_ = 0, originZ_ = 0, width_ = 0, depth_ = 0;
  std::vector<Span> spans_;  // by entry id
  std::vector<std::uint32_t> everywhere_;
  std::size_t unbinnable_ = 0;
  std::size_t binned_ = 0;
  std::size_t cellRoom_ = 0;  // entries every cell has room for (roomInEachCell)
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

template <class Cell>
void SpatialGrid::ringCells(int cx, int cz, int k, const Cells& clip, Cell&& cell) {
  if (k == 0) {
    if (cx >= clip.x0 && cx <= clip.x1 && cz >= clip.z0 && cz <= clip.z1) cell(cx, cz);
    return;
  }
  const int x0 = std::max(cx - k, clip.x0);
  const int x1 = std::min(cx + k, clip.x1);
  for (const int z : {cz - k, cz + k}) {
    if (z < clip.z0 || z > clip.z1) continue;
    for (int x = x0; x <= x1; ++x) cell(x, z);
  }
  const int z0 = std::max(cz - k + 1, clip.z0);
  const int z1 = std::min(cz + k - 1, clip.z1);
  for (const int x : {cx - k, cx + k}) {
    if (x < clip.x0 || x > clip.x1) continue;
    for (int z = z0; z <= z1; ++z) cell(x, z);
  }
}

template <class Visit, class Bound>
void SpatialGrid::aroundPassing(Vec3 at, std::int64_t pass, int firstPassing, Visit&& visit, Bound&& bound) const {
  if (groups_ == Groups::Ignored) pass = kNoGroup;
  for (std::size_t i = 0; i < everywhere_.size(); ++i) visit(everywhere_[i]);
  if (binned_ == 0) return;
  const int cx = cellOf(at.x);
  const int cz = cellOf(at.z);
  const Cells all{loX_, loZ_, hiX_, hiZ_};
  const Cells others = pass == kNoGroup ? all : othersThan(pass);
  for (int k = 0;; ++k) {
    const bool passing = pass != kNoGroup && k >= firstPassing;
    if (k > 0) {
      // As in around(); once passing, only the other groups' cells are left.
      const int done = k - 1;
      if (static_cast<float>(done) * kCellSize >= bound()) return;
      if (within(cx, cz, done, passing ? others : all)) return;
    }
    if (!passing) {
      visitRing(cx, cz, k, all, visit);
      continue;
    }
    ringCells(cx, cz, k, others, [&](int x, int z) {
      const std::size_t c = cellIndex(x, z);
      const std::int64_t g = cellGroups_[c];
      if (g == pass) return;
      for (const std::uint32_t id : cells_[c]) {
        if (g != kMixed || spans_[id].group != pass) visit(id);
      }
    });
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
