#include "platform/physics/broad_phase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"

namespace arena {
namespace {

FloorRect around(Vec3 c, float r) { return {c.x - r, c.z - r, c.x + r, c.z + r}; }

// How far from a top-level object's upright axis an entry may stand and still
// count as on it: turning the object moves it no more than twice this, well
// within the grid's padding.
constexpr float kOnAxis = 1e-3F;

// An entry keeps its cells' borders in floats, exactly.
static_assert(SpatialGrid::kReach + SpatialGrid::kCellSize < 16777216.0F);

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// A body part straight above its top-level object's origin, the top standing
// upright: rotating its offset only adds zeros to x and z, so it stands on the
// floor exactly where the top does. Its own world placement (a walk of the
// parent chain) can then wait until something asks for it. `local` is the
// part's local position.
std::optional<Vec3> floorOnAxisOf(const GameObject& top, Vec3 local) {
  if (top.parent() != nullptr) return std::nullopt;
  const Transform& t = top.transform();
  const Quat turn = t.localRotation();
  const Vec3 offset = Vec3::scaled(t.localScale(), local);
  if (offset.x != 0 || offset.z != 0 || turn.x != 0 || turn.z != 0 || !finite(offset) || !std::isfinite(turn.y) ||
      !std::isfinite(turn.w)) {
    return std::nullopt;
  }
  return t.localPosition();
}

}  // namespace

void BroadPhase::countUp(GameObject* from, std::int64_t all, std::int64_t boxes) {
  for (GameObject* o = from; o != nullptr; o = o->parent()) {
    Transform::IndexLink& link = o->transform().index_;
    link.below = static_cast<std::uint32_t>(link.below + all);
    link.boxesBelow = static_cast<std::uint32_t>(link.boxesBelow + boxes);
  }
}

std::uint32_t BroadPhase::add(Component& component, Kind kind, const std::type_info* markerKind) {
  std::uint32_t id = 0;
  if (free_.empty()) {
    id = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
    shadows_.emplace_back();
    walls_.emplace_back();
  } else {
    id = free_.back();
    free_.pop_back();
  }
  GameObject& object = component.gameObject();
  Transform::IndexLink& link = object.transform().index_;
  Entry& e = entries_[id];
  e = Entry{};
  e.component = &component;
  e.object = &object;
  e.stamp = nextStamp_++;
  e.kind = kind;
  shadows_[id] = {{}, kind};
  walls_[id] = {};
  if (kind == Kind::Marker) {
    if (freeSpots_.empty()) {
      e.spot = static_cast<std::uint32_t>(spots_.size());
      spots_.emplace_back();
    } else {
      e.spot = freeSpots_.back();
      freeSpots_.pop_back();
    }
    spots_[e.spot] = Spot{{}, id, SpatialGrid::kNoGroup, markerKind, &component};
  }
  if (kind == Kind::Box) ++wallsChanged_;
  e.next = link.first;
  link.first = id;
  countUp(&object, 1, kind == Kind::Box ? 1 : 0);
  // Binned at the next refresh, once the adder has set the component's fields,
  // or at the next step should that come first.
  moved(object);
  if (kind != Kind::Marker) reshaped(id);
  return id;
}

void BroadPhase::remove(std::uint32_t id) {
  Entry& e = entries_[id];
  if (e.kind == Kind::Box) ++wallsChanged_;
  gridOf(e.kind).remove(gridId(id));
  if (e.kind == Kind::Marker) forgetSpot(e.spot);
  Transform::IndexLink& link = e.object->transform().index_;
  for (std::uint32_t* at = &link.first; *at != kNone; at = &entries_[*at].next) {
    if (*at == id) {
      *at = e.next;
      break;
    }
  }
  countUp(e.object, -1, e.kind == Kind::Box ? -1 : 0);
  uncountAxis(e);
  e = Entry{};
  free_.push_back(id);
}

std::size_t BroadPhase::entriesIn(const GameObject& tree) { return tree.transform().index_.below; }

void BroadPhase::reserve(std::size_t more, std::size_t spots) {
  const std::size_t ids = entries_.size() - free_.size() + more;
  entries_.reserve(ids);
  shadows_.reserve(ids);
  walls_.reserve(ids);
  free_.reserve(ids);
  const std::size_t spotIds = spots_.size() - freeSpots_.size() + spots;
  spots_.reserve(spotIds);
  freeSpots_.reserve(spotIds);
  spheres_.reserve(ids);
  boxes_.reserve(ids);
  markers_.reserve(spotIds);
  reshaped_.reserve(reshaped_.size() + more);
}

void BroadPhase::roomInCells(std::size_t spheres, std::size_t boxes, std::size_t markers) {
  std::array<std::size_t, 3> inUse{};
  for (const Entry& e : entries_) {
    if (e.component != nullptr) ++inUse[static_cast<std::size_t>(e.kind)];
  }
  if (spheres > 0) spheres_.roomInEachCell(inUse[static_cast<std::size_t>(Kind::Sphere)] + spheres);
  if (boxes > 0) boxes_.roomInEachCell(inUse[static_cast<std::size_t>(Kind::Box)] + boxes);
  if (markers > 0) markers_.roomInEachCell(inUse[static_cast<std::size_t>(Kind::Marker)] + markers);
}

void BroadPhase::forgetSpot(std::uint32_t spot) {
  spots_[spot] = Spot{};
  freeSpots_.push_back(spot);
}

void BroadPhase::moved(GameObject& object) {
  Transform::IndexLink& link = object.transform().index_;
  if (link.boxesBelow != 0) boxesMoved_ = true;
  if (link.queued) return;
  link.queued = true;
  queue_.push_back(&object);
}

void BroadPhase::detaching(GameObject& object) {
  const Transform::IndexLink& link = object.transform().index_;
  if (link.below == 0) return;
  countUp(object.parent(), -static_cast<std::int64_t>(link.below), -static_cast<std::int64_t>(link.boxesBelow));
  // Its entries get a new top-level object; they are counted again when binned.
  uncountAxisTree(object);
}

void BroadPhase::uncountAxis(Entry& e) {
  if (e.offAxisOf == nullptr) return;
  --e.offAxisOf->transform().index_.offAxis;
  e.offAxisOf = nullptr;
  e.offAxis = false;
}

void BroadPhase::uncountAxisTree(GameObject& object) {
  for (std::uint32_t id = object.transform().index_.first; id != kNone; id = entries_[id].next) {
    uncountAxis(entries_[id]);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.child(i);
    if (child.transform().index_.below != 0) uncountAxisTree(child);
  }
}

void BroadPhase::attached(GameObject& object) {
  const Transform::IndexLink& link = object.transform().index_;
  countUp(object.parent(), link.below, link.boxesBelow);
  if (link.below != 0) moved(object);
}

bool BroadPhase::carriesBoxes(const GameObject& object) { return object.transform().index_.boxesBelow != 0; }

void BroadPhase::refresh() {
  boxesMoved_ = false;
  if (queue_.empty()) return;
  std::vector<GameObject*> queue;
  queue.swap(queue_);
  for (GameObject* object : queue) {
    Transform::IndexLink& link = object->transform().index_;
    link.queued = false;
    if (link.below != 0) rebinTree(*object);
  }
  queue.clear();
  if (queue_.empty()) queue_.swap(queue);  // keep the storage
}

void BroadPhase::forget(GameObject& object) {
  Transform::IndexLink& link = object.transform().index_;
  if (!link.queued) return;
  link.queued = false;
  // Erased only where found: the flag and the queue agree but while a
  // refresh holds the queue, and a refresh destroys nothing.
  if (const auto at = std::find(queue_.begin(), queue_.end(), &object); at != queue_.end()) queue_.erase(at);
}

void BroadPhase::rebinTree(GameObject& object) {
  const Transform::IndexLink& link = object.transform().index_;
  std::uint32_t left = link.below;  // entries on the object and below it not binned yet
  if (object.parent() != nullptr) {
    for (std::uint32_t id = link.first; id != kNone; id = entries_[id].next) {
      rebin(id);
      --left;
    }
    if (left != 0) rebinChildren(object, left, nullptr);
    return;
  }
  // Its own entries and its children's parts read what they need of a
  // top-level object once.
  const Transform& t = object.transform();
  const Quat turn = t.localRotation();
  TopMove move;
  move.top = &object;
  move.position = t.localPosition();
  move.scale = t.localScale();
  move.upright = turn.x == 0 && turn.z == 0 && std::isfinite(turn.y) && std::isfinite(turn.w);
  move.onAxis = std::isfinite(move.position.x) && std::isfinite(move.position.z);
  for (std::uint32_t id = link.first; id != kNone; id = entries_[id].next) {
    const Entry& e = entries_[id];
    if (e.kind == Kind::Marker) {
      // A top-level object's world position is its local one, and its own
      // axis: a marker on it is off that axis only where it is not finite.
      spots_[e.spot].point = move.position;
      file(id, around(move.position, 0), move.onAxis ? nullptr : &object);
    } else {
      rebin(id, &object);
    }
    --left;
  }
  if (left != 0) rebinChildren(object, left, &move);
}

void BroadPhase::rebinChildren(GameObject& object, std::uint32_t left, const TopMove* move) {
  // Stops after the last child holding entries: a character's weapons and
  // model, after its body parts, are not read at all.
  for (auto child = object.children_.begin(); left != 0 && child != object.children_.end(); ++child) {
    const Transform::IndexLink& link = (*child)->transform().index_;
    if (link.below == 0) continue;
    if (move == nullptr) {
      rebinTree(**child);
    } else {
      // A body part: its own entries, then whatever stands below it.
      std::uint32_t below = link.below;
      for (std::uint32_t id = link.first; id != kNone; id = entries_[id].next) {
        if (!rebinOnAxis(id, *move)) rebin(id, move->top);
        --below;
      }
      if (below != 0) rebinChildren(**child, below, nullptr);
    }
    left -= link.below;
  }
}

bool BroadPhase::rebinOnAxis(std::uint32_t id, const TopMove& move) {
  // Most body parts sit at their object's origin, straight above their
  // top, which stands upright: rotating the offset only adds zeros to x and
  // z, so the part stands on the floor exactly where the top does. Binned
  // again because that top moved, such a part is binned from the entry
  // alone: its offset is as last binned (a change of it queues the part
  // itself, binned afresh in the same refresh), and so are its size fields
  // (read at every physics step, recheckShapes).
  const Entry& e = entries_[id];
  if (e.kind != Kind::Sphere || !move.upright || !e.binned || !e.centred) return false;
  const Vec3 offset = Vec3::scaled(move.scale, e.local);
  if (offset.x != 0 || offset.z != 0 || !finite(offset)) return false;
  // It stands at the top's own position, so it is off the axis only when
  // that position is not finite.
  file(id, around(move.position, std::fabs(e.radius)), move.onAxis ? nullptr : move.top);
  entries_[id].fromTop = entries_[id].steady;
  return true;
}

void BroadPhase::rebin(std::uint32_t id, GameObject* top) {
  Entry& e = entries_[id];
  switch (e.kind) {
    case Kind::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(*e.component);
      e.center = s.center();
      e.centred = e.center == Vec3{};
      e.radius = s.radius();
      e.local = e.object->transform().localPosition();
      e.fromTop = false;
      e.steady = finite(e.object->transform().localRotation());
      std::optional<Vec3> c;
      if (s.center() == Vec3{}) {
        if (const GameObject* up = e.object->parent()) c = floorOnAxisOf(*up, e.local);
      }
      if (!c) c = s.center() == Vec3{} ? s.transform().position() : s.worldCenter();
      place(id, around(*c, std::fabs(s.radius())), *c, top);
      break;
    }
    case Kind::Box: {
      ++wallsChanged_;
      const auto& b = static_cast<const BoxCollider&>(*e.component);
      e.center = b.center();
      e.centred = e.center == Vec3{};
      e.size = b.size();
      Wall& w = walls_[id];
      w.lo = b.worldMin();
      w.hi = b.worldMax();
      w.top = &e.object->root();
      w.current = true;
      place(id, {w.lo.x, w.lo.z, w.hi.x, w.hi.z}, b.transform().position(), w.top);
      break;
    }
    case Kind::Marker: {
      const Vec3 p = e.object->transform().position();
      spots_[e.spot].point = p;
      place(id, around(p, 0), p, top);
      break;
    }
  }
}

void BroadPhase::place(std::uint32_t id, FloorRect rect, Vec3 point, GameObject* knownTop) {
  GameObject& top = knownTop != nullptr ? *knownTop : entries_[id].object->root();
  const Vec3 axis = top.transform().localPosition();
  GameObject* off = std::fabs(point.x - axis.x) <= kOnAxis && std::fabs(point.z - axis.z) <= kOnAxis ? nullptr : &top;
  file(id, rect, off);
}

// Inlined into its callers: every moved part and marker is filed here, and
// a call would pass the rectangle through memory.
[[gnu::always_inline]] inline void BroadPhase::file(std::uint32_t id, FloorRect rect, GameObject* off) {
  Entry& e = entries_[id];
  // The flag first: on the axis, the usual case, the pointer's line is not read.
  if ((off != nullptr) != e.offAxis || (off != nullptr && off != e.offAxisOf)) {
    uncountAxis(e);
    if (off != nullptr) ++off->transform().index_.offAxis;
    e.offAxisOf = off;
    e.offAxis = off != nullptr;
  }
  // A turn about the object's own axis often moves nothing.
  FloorRect& kept = shadows_[id].rect;
  if (e.binned && kept.minX == rect.minX && kept.minZ == rect.minZ && kept.maxX == rect.maxX &&
      kept.maxZ == rect.maxZ) {
    return;
  }
  kept = rect;
  // Most moves keep an entry within its cells: the grid has nothing to do.
  if (e.binned && SpatialGrid::keeps(e.cells, rect)) return;
  e.binned = true;
  const SpatialGrid::Cells held = gridOf(e.kind).place(gridId(id), rect);
  e.cells = SpatialGrid::bordersOf(held);
}

void BroadPhase::setMarkerGroup(std::uint32_t id, std::int64_t group) {
  const std::uint32_t spot = id < entries_.size() ? entries_[id].spot : kNone;
  if (spot == kNone) return;  // not a marker
  spots_[spot].group = group;
  markers_.setGroup(spot, group);
}

void BroadPhase::reshaped(std::uint32_t id) {
  Entry& e = entries_[id];
  walls_[id].current = false;
  if (e.kind == Kind::Box) ++wallsChanged_;
  if (e.reshaped) return;
  e.reshaped = true;
  reshaped_.push_back(id);
}

void BroadPhase::recheckShapes() {
  if (reshaped_.empty()) return;
  // In id order, as a scan of every entry met them.
  std::sort(reshaped_.begin(), reshaped_.end());
  reshaped_.erase(std::unique(reshaped_.begin(), reshaped_.end()), reshaped_.end());
  for (const std::uint32_t id : reshaped_) {
    Entry& e = entries_[id];
    if (!e.reshaped) continue;  // removed since
    e.reshaped = false;
    bool same = false;
    if (e.kind == Kind::Sphere) {
      const auto& s = static_cast<const SphereCollider&>(*e.component);
      same = s.center() == e.center && s.radius() == e.radius;
    } else {
      const auto& b = static_cast<const BoxCollider&>(*e.component);
      same = b.center() == e.center && b.size() == e.size;
    }
    if (!same) {
      rebin(id);
    } else if (e.kind == Kind::Box && e.binned) {
      walls_[id].current = true;  // set to what it was
    }
  }
  reshaped_.clear();
}

}  // namespace arena
