#pragma once
// Where bots can walk: a grid of half-metre cells over the floor, each cell
// open or blocked by a box that stops bodies (grown by a body's clearance),
// with A* over the open cells and the path pulled straight wherever a
// straight walk stays open. Built from the physics world's boxes, one per
// engine, and rebuilt when the boxes change (another arena loads).
// Our own code, not a navigation library's: it must build wherever the game
// does, the browser included, and an arena is small enough that a grid is
// exact and cheap (docs/BOTS.md).

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/recycler.h"
#include "platform/shooter/open_list.h"

namespace arena {

class Engine;
class PhysicsWorld;

class NavGrid {
 public:
  static constexpr float kCellSize = 0.5F;
  // A body's radius (0.4 m) and a margin: paths keep off box faces, so a
  // body following one never scrapes a corner.
  static constexpr float kClearance = 0.55F;
  // A search gives up after this many cells and returns the best part path.
  static constexpr int kMaxExpanded = 6000;

  // The engine's grid, current with its boxes.
  static NavGrid& of(Engine& engine);

  // Whether a body standing at `p` is clear of every box (points off the
  // grid are: no box is there).
  bool open(Vec3 p) const;
  // Whether walking straight from `a` to `b` stays on open cells; a start or
  // an end inside a box's margin (a body pressed to a face) does not count.
  bool straightWalk(Vec3 a, Vec3 b) const;
  // Waypoints from `from` to `to`, the last one `to` itself when it can be
  // reached; otherwise they end at the reachable cell nearest to it and the
  // answer is false. Reuses `out`'s storage.
  using Path = RecycledVector<Vec3>;
  bool findPath(Vec3 from, Vec3 to, Path& out);

  bool empty() const { return width_ == 0; }
  // The cells as built: cell (i, j) starts at x = minX + i * kCellSize,
  // z = minZ + j * kCellSize. For checks that walk the grid apart from it.
  struct Layout {
    float minX, minZ;
    int width, depth;
  };
  Layout layout() const { return {minX_, minZ_, width_, depth_}; }
  bool blockedCell(int i, int j) const { return !openCell(i, j); }
  // Bumped at every rebuild, so holders of grid-derived data know to redo it.
  std::uint32_t generation() const { return generation_; }

  // Updates the grid when the world's boxes are not those it was built
  // from: which boxes are on is checked every time, their sizes and places
  // when `measure` is set.
  void refresh(const PhysicsWorld& world, bool measure = true);

 private:
  int index(int i, int j) const { return j * width_ + i; }
  bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < depth_; }
  int cellX(float x) const;
  int cellZ(float z) const;
  Vec3 centre(int cell) const;
  bool openCell(int i, int j) const { return !inside(i, j) || !blocked_[static_cast<std::size_t>(index(i, j))]; }
  // The open cell nearest to (i, j) within a few cells, or -1.
  int nearestOpen(int i, int j) const;
  void rebuild(const PhysicsWorld& world);

  float minX_ = 0, minZ_ = 0;
  int width_ = 0, depth_ = 0;
  std::vector<std::uint8_t> blocked_;
  std::vector<std::uint8_t> steps_;  // per cell, a bit for each open step (kSteps)
  std::vector<std::uint8_t> clear_;  // per cell, how many cells to the nearest blocked one
  std::uint64_t builtFrom_ = 0;   // a digest of which boxes are on
  std::uint64_t builtShape_ = 0;  // and of their footprints
  std::int64_t checkedFrame_ = -1;
  std::int64_t measuredFrame_ = -1'000'000;
  std::uint32_t generation_ = 0;

  // Search scratch, kept between searches so a steady frame allocates nothing.
  // A cell's search record: what a step onto it reads, side by side, and
  // its distance to the goal, worked out once when it is reached.
  struct Node {
    float cost;
    std::int32_t parent;
    std::uint32_t seen;  // the search that reached it
    float h;
  };
  std::vector<Node> nodes_;
  std::uint32_t search_ = 0;
  OpenList open_;  // (f, cell) keys, see findPath
  std::vector<std::int32_t> cells_;
};

}  // namespace arena
