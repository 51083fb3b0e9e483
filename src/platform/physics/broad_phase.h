#pragma once
// Where colliders and markers (positions other layers search by distance:
// characters) stand, kept in spatial grids for the physics world's queries:
// one for spheres (body parts), one for boxes (walls, cover), one for markers.
//
// An entry is binned from its live placement: when it is added (at the next
// query, so fields set just after adding a component count), whenever a
// transform on or above its object changes (transforms report it), and, for a
// collider's own size fields, at every physics step. A query first bins
// whatever changed since the last one, so it sees the world as it is. One
// change is not reported: a top-level object turning about its upright axis
// by finite figures while everything indexed below it stands on that axis (a
// character facing another way), which moves nothing.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/colliders.h"
#include "platform/physics/spatial_grid.h"

namespace arena {

class Component;
class GameObject;

class BroadPhase {
 public:
  enum class Kind : std::uint8_t { Sphere, Box, Marker };
  static constexpr std::uint32_t kNone = 0xFFFFFFFFU;

  // The first cache line holds what re-filing a body part moved with its
  // body reads and writes; the second what a ray's exact test, a wall push
  // and a search's tie read (and re-filing what stands off its body's axis).
  struct alignas(64) Entry {
    // A sphere's radius as last binned (the centre and a box's size below;
    // the rectangle it was binned with is its shadow's).
    float radius = 0;
    // A sphere's object's local position as last binned.
    Vec3 local;
    std::uint32_t next = kNone;  // the next entry on the same object
    // The cells it is filed in, as the grid said.
    SpatialGrid::Borders cells;
    Kind kind = Kind::Marker;
    bool binned = false;
    bool reshaped = false;  // waiting in the list of changed sizes
    bool offAxis = false;   // offAxisOf is set
    bool centred = false;   // center is zero
    // A body part filed from its top-level object alone (rebinOnAxis), its
    // own rotation finite: its world centre is that object's position raised
    // by its offset (a ray reads it so). Any other filing clears it.
    bool fromTop = false;
    bool steady = false;  // a sphere's object's local rotation was finite as last binned

    Component* component = nullptr;
    // Order of adding: the order a scan of the physics world's lists (or of
    // the characters) would meet the entries in, for ties.
    std::uint64_t stamp = 0;
    GameObject* object = nullptr;
    // The top-level object this entry is counted on as standing off its upright axis.
    GameObject* offAxisOf = nullptr;
    Vec3 size;  // a box's size as last binned
    Vec3 center;  // the collider's centre as last binned
    // A marker's place in the markers' table and grid.
    std::uint32_t spot = kNone;
  };
  static_assert(offsetof(Entry, steady) + sizeof(bool) <= 64, "what a move re-files fits the first line");

  // What a ray's first test reads of an entry, in a table by entry id: the
  // parts of one body sit side by side, so a crowd's spheres off to the side
  // of a ray are turned away a few cache lines at a time.
  struct Shadow {
    FloorRect rect;  // the rectangle the entry was binned with
    Kind kind = Kind::Marker;
  };

  // What a ray or a wall push reads of a box, in a table by entry id: the
  // walls of a map sit side by side, a few to a cache line, and a ray that
  // misses one reads nothing else of it.
  struct Wall {
    Vec3 lo, hi;  // its world corners as last binned
    // Its top-level object as last binned (a re-parenting bins it again
    // before any query).
    GameObject* top = nullptr;
    // The corners are those of its size fields: binned, and not resized since.
    bool current = false;
  };

  // What a search by distance reads of a marker, in a table of markers
  // alone, so a crowd's searches stay in a few cache lines.
  struct Spot {
    Vec3 point;  // as last binned
    std::uint32_t entry = kNone;
    std::int64_t group = SpatialGrid::kNoGroup;
    const std::type_info* kind = nullptr;
    Component* component = nullptr;
  };

  // Markers have a kind of their own (a type): one kind's search never meets another's.
  std::uint32_t add(Component& component, Kind kind, const std::type_info* markerKind = nullptr);
  void remove(std::uint32_t id);
  // A marker's group (its side); SpatialGrid::kNoGroup for none.
  void setMarkerGroup(std::uint32_t id, std::int64_t group);
  const Entry& entry(std::uint32_t id) const { return entries_[id]; }
  const Shadow& shadow(std::uint32_t id) const { return shadows_[id]; }
  // The markers' grid holds spots, not entries.
  const Spot& spot(std::uint32_t spot) const { return spots_[spot]; }
  const Spot& spotOf(std::uint32_t id) const { return spots_[entries_[id].spot]; }
  const Wall& wall(std::uint32_t id) const { return walls_[id]; }
  // A box entry's world corners: those it was binned with while its size
  // fields are as then (a move bins it again before any query), else worked
  // out afresh from the same fields (the same figures when they were set to
  // what they were).
  // Inline: every wall push and every ray's box test asks.
  std::pair<Vec3, Vec3> corners(std::uint32_t id) const {
    const Wall& w = walls_[id];
    if (w.current) return {w.lo, w.hi};
    const auto& b = static_cast<const BoxCollider&>(*entries_[id].component);
    return {b.worldMin(), b.worldMax()};
  }

  // A transform on `object` changed: everything at or below it is binned again
  // at the next refresh.
  void moved(GameObject& object);
  // `object` is being destroyed: it leaves the queue of moved objects.
  void forget(GameObject& object);
  // `object` is about to leave its parent, or has just joined a new one.
  void detaching(GameObject& object);
  void attached(GameObject& object);

  // Whether boxes are indexed on or below `object` (moving it moves walls).
  static bool carriesBoxes(const GameObject& object);
  // Room for `more` entries than are in use now, `spots` of them markers,
  // so that adding and removing them allocates nothing.
  void reserve(std::size_t more, std::size_t spots);
  // Room in every cell of each grid for that many more of its entries than
  // are in use now, binned or not yet (SpatialGrid::roomInEachCell); none
  // asked, none made.
  void roomInCells(std::size_t spheres, std::size_t boxes, std::size_t markers);
  // Entries indexed on `tree` and below it.
  static std::size_t entriesIn(const GameObject& tree);

  // Bins whatever was added or moved since the last refresh.
  void refresh();
  // Only when a box may have moved or been added: a walls query needs no more.
  void refreshBoxes() {
    if (boxesMoved_) refresh();
  }
  // A collider's size fields were set (or it was just added): it is looked
  // at by the next recheckShapes().
  void reshaped(std::uint32_t id);
  // Bins colliders whose size fields changed since they were last binned.
  void recheckShapes();

  // Changes whenever a box comes, goes, is binned again or has its size
  // fields set: while it stays, every box's corners are as they were.
  std::uint64_t wallsChanged() const { return wallsChanged_; }

  const SpatialGrid& spheres() const { return spheres_; }
  const SpatialGrid& boxes() const { return boxes_; }
  const SpatialGrid& markers() const { return markers_; }

 private:
  // What binning the parts of a moved top-level object reads of that
  // object, read once for all of them.
  struct TopMove {
    GameObject* top = nullptr;
    Vec3 position, scale;
    bool upright = false;  // turned about its upright axis alone, by finite figures
    bool onAxis = false;   // its own position counts as on its axis (finite x and z)
  };
  void rebinTree(GameObject& object);
  // The children of `object` holding the `left` entries not binned yet;
  // `move` when `object` is the moved top-level object.
  void rebinChildren(GameObject& object, std::uint32_t left, const TopMove* move);
  // Bins a body part straight above the moved top from its entry alone, if it is one.
  bool rebinOnAxis(std::uint32_t id, const TopMove& move);
  // `top`: the entry's top-level object when known.
  void rebin(std::uint32_t id, GameObject* top = nullptr);
  // Bins the entry at `rect`; `point` is where it stands (for the axis
  // count); `top` is the entry's top-level object when known.
  void place(std::uint32_t id, FloorRect rect, Vec3 point, GameObject* top = nullptr);
  // The same once the top-level object it counts as standing off the axis
  // of (null for none) is known.
  void file(std::uint32_t id, FloorRect rect, GameObject* off);
  void uncountAxis(Entry& e);
  // A removed marker's spot, out of the way of a dying body's colliders.
  [[gnu::cold]] void forgetSpot(std::uint32_t spot);
  void uncountAxisTree(GameObject& object);
  static void countUp(GameObject* from, std::int64_t all, std::int64_t boxes);
  // What an entry is filed under in its grid.
  std::uint32_t gridId(std::uint32_t id) const { return entries_[id].kind == Kind::Marker ? entries_[id].spot : id; }
  SpatialGrid& gridOf(Kind kind) { return kind == Kind::Sphere ? spheres_ : kind == Kind::Box ? boxes_ : markers_; }

  std::vector<Entry> entries_;
  std::vector<Shadow> shadows_;  // by entry id
  std::vector<Wall> walls_;      // by entry id; boxes' alone in use
  std::vector<std::uint32_t> free_;
  std::vector<Spot> spots_;
  std::vector<std::uint32_t> freeSpots_;
  // Moved objects, in the order they moved; one destroyed before the
  // refresh leaves the queue as it goes (forget).
  std::vector<GameObject*> queue_;
  // Entries whose size fields were set since the last recheck (an id may
  // have been removed since, or reused).
  std::vector<std::uint32_t> reshaped_;
  std::uint64_t nextStamp_ = 1;
  std::uint64_t wallsChanged_ = 0;
  bool boxesMoved_ = false;
  // Only markers' searches pass a side by.
  SpatialGrid spheres_{SpatialGrid::Groups::Ignored};
  SpatialGrid boxes_{SpatialGrid::Groups::Ignored};
  SpatialGrid markers_;
};

}  // namespace arena
