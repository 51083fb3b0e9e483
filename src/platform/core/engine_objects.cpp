// Objects: creation, activation, destruction and find-by-name.

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/engine.h"
#include "platform/physics/camera.h"

namespace arena {

// Builds object trees, turns them on and off, destroys them and finds them by name. A new object
// is registered and placed under a parent or in a scene, and goes live only if that place is live.
// refreshActive then carries the active state down the tree and tells the components, which join
// or leave the engine's per-frame lists. destroy with no delay only marks and queues; destroyNow
// later runs the callbacks and frees the tree. Name lists are merely flagged as unsorted when they
// change, and find sorts them when it needs the order.
std::unique_ptr<GameObject> Engine::makeObject(std::string_view name) {
  std::unique_ptr<GameObject> object(new GameObject(*this, name));
  registerObject(*object);
  return object;
}

GameObject& Engine::createIn(Scene& scene, std::string_view name) {
  std::unique_ptr<GameObject> owned = makeObject(name);
  GameObject& object = *owned;
  scene.adopt(std::move(owned));
  if (scene.live()) goLive(object);
  return object;
}

GameObject& Engine::createObject(std::string_view name, GameObject* parent) {
  if (parent == nullptr) return createIn(*active_, name);
  std::unique_ptr<GameObject> owned = makeObject(name);
  GameObject& object = *owned;
  parent->appendChild(std::move(owned));
  // Under a parent that is not live the child waits; goLive on an ancestor later marks the whole
  // tree.
  if (parent->live_) goLive(object);
  return object;
}

GameObject& Engine::instantiate(const Template& t, GameObject* parent) {
  std::unique_ptr<GameObject> owned = makeObject(t.name);
  GameObject& object = *owned;
  // The copy is built while it stands nowhere, so no callback sees it half made.
  if (t.build) t.build(object);
  if (parent != nullptr) {
    parent->appendChild(std::move(owned));
    if (parent->live_) goLive(object);
  } else {
    active_->adopt(std::move(owned));
    if (active_->live()) goLive(object);
  }
  return object;
}

GameObject& Engine::instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
  std::unique_ptr<GameObject> owned = makeObject(t.name);
  GameObject& object = *owned;
  if (t.build) t.build(object);
  Scene* scene = active_.get();
  if (parent != nullptr) {
    parent->appendChild(std::move(owned));
  } else {
    scene->adopt(std::move(owned));
  }
  // The pose is set once the object has its parent but before goLive, so onCreate and onEnable
  // already see it.
  object.transform().setPosition(position);
  object.transform().setRotation(rotation);
  if (parent != nullptr ? parent->live_ : scene->live()) goLive(object);
  return object;
}

void Engine::reserveNames(const GameObject& tree, std::size_t copies) {
  // A name may come more than once in a tree: counted on its list first.
  struct CountNames {
    static void run(const GameObject& o) {
      if (o.nameList_ != nullptr) ++o.nameList_->inTree;
      for (const auto& c : o.children_) run(*c);
    }
  };
  struct MakeRoom {
    static void run(const GameObject& o, std::size_t copies) {
      // The first object of a name reserves for all of them and zeroes the count, so later ones
      // skip. With three of a name in the tree, three on its list and four copies, room is made
      // for 3 + 3 * 4 = 15.
      if (detail::NameList* list = o.nameList_; list != nullptr && list->inTree != 0) {
        list->objects.reserve(list->objects.size() + list->inTree * copies);
        list->inTree = 0;
      }
      for (const auto& c : o.children_) run(*c, copies);
    }
  };
  CountNames::run(tree);
  MakeRoom::run(tree, copies);
}

void Engine::registerObject(GameObject& object) {
  object.handle_ = ObjectTable::instance().add(&object);
  joinNameList(object);
  ++objectCount_;
}

void Engine::joinNameList(GameObject& object) {
  const std::string_view name = object.name_;
  auto it = byName_.find(name);
  if (it == byName_.end()) it = byName_.emplace(std::string(name), NameList{}).first;
  NameList& list = it->second;
  // The pointer stays good when the map grows, since an unordered_map does not move its elements
  // on a rehash.
  object.nameList_ = &list;
  object.nameSlot_ = static_cast<std::uint32_t>(list.objects.size());
  list.objects.push_back(&object);
  // orderEpoch_ starts at 1 and counts up, so 0 differs from it and the next find sorts.
  list.sortedAt = 0;
}

void Engine::leaveNameList(GameObject& object) {
  // The last one takes its slot; the list is sorted again at the next find.
  // An emptied list stays, so a name that comes and goes costs no allocation.
  NameList* joined = std::exchange(object.nameList_, nullptr);
  if (joined == nullptr) return;
  NameList& list = *joined;
  // Removing B from [A, B, C] puts C in slot 1 and leaves [A, C]. If the object is itself the
  // last, it is written over itself and popped.
  GameObject* last = list.objects.back();
  list.objects[object.nameSlot_] = last;
  last->nameSlot_ = object.nameSlot_;
  list.objects.pop_back();
  list.sortedAt = 0;
}

void Engine::unregisterObject(GameObject& object) {
  // Generation 0 means the object holds no handle, so a second call does not lower objectCount_
  // again.
  if (object.handle_.generation == 0) return;
  ObjectTable::instance().remove(object.handle_);
  object.handle_ = {};
  leaveNameList(object);
  --objectCount_;
}

void Engine::renameObject(GameObject& object) {
  // Leaving goes by the stored list and slot, not by the name, so it works although the name has
  // already changed.
  leaveNameList(object);
  joinNameList(object);
}

void Engine::goLive(GameObject& object) {
  // Mark the whole tree first so that callbacks see a consistent world.
  struct Mark {
    static void run(GameObject& o) {
      o.live_ = true;
      for (auto& c : o.children_) run(*c);
    }
  };
  Mark::run(object);
  refreshActive(object);
}

void Engine::refreshActive(GameObject& object) {
  const GameObject* parent = object.parent_;
  // An object switched on under an inactive parent stays inactive until refreshActive reaches it
  // from that parent.
  const bool active = object.live_ && object.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  if (active == object.activeInHierarchy_) return;
  // Stored before any callback runs. If one toggles this object, the nested refresh sees the
  // change and does the full walk itself, and the loops below then stop.
  object.activeInHierarchy_ = active;
  // Index loops: a callback may add components or children as we go.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (object.activeInHierarchy_ != active) return;  // a callback flipped it back
    Component& c = *object.components_[i];
    if (active) {
      activateComponent(c);
    } else {
      // Called here because deactivateComponent returns early for a disabled component, whose
      // routines must stop too.
      c.stopAllRoutines();
      deactivateComponent(c);
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (object.activeInHierarchy_ != active) return;
    refreshActive(*object.children_[i]);
  }
}

void Engine::attachComponent(GameObject& object, Component& c) {
  if (object.activeInHierarchy_) activateComponent(c);
}

void Engine::activateComponent(Component& c) {
  // onCreate runs once, when the object is first active, even if the component itself is disabled.
  if (!c.created_) {
    c.created_ = true;
    guarded(&c, "onCreate", [&] { c.onCreate(); });
  }
  // Checked after onCreate, which may have disabled the component, switched its object off or
  // already activated it.
  if (!c.enabled_ || c.active_ || !c.owner_->activeInHierarchy_) return;
  c.active_ = true;
  enlist(c);
  guarded(&c, "onEnable", [&] { c.onEnable(); });
}

void Engine::deactivateComponent(Component& c) {
  if (!c.active_) return;
  // Cleared before onDisable, so a callback that deactivates the component again returns at once.
  c.active_ = false;
  delist(c);
  guarded(&c, "onDisable", [&] { c.onDisable(); });
}

void Engine::markTree(GameObject& object) {
  object.marked_ = true;
  for (auto& c : object.children_) markTree(*c);
}

void Engine::destroy(GameObject& object, double delaySeconds) {
  if (delaySeconds > 0) {
    // The object is not marked yet, so find still returns it during the delay. The timer keeps a
    // handle, not a pointer, as the object may go earlier.
    timers_.destroyAt(clock_.nowMicros() + Clock::toMicros(delaySeconds), object.handle());
    return;
  }
  // Already queued, itself or through an ancestor whose marking covered it.
  if (object.marked_) return;
  markTree(object);
  destroyQueue_.push_back(object.handle());
}

void Engine::destroyNow(GameObject& object) {
  // First the whole tree goes inactive (became inactive, routines stopped),
  // then every component that was created hears that it is destroyed.
  struct Unlive {
    static void run(GameObject& o) {
      o.live_ = false;
      for (auto& c : o.children_) run(*c);
    }
  };
  // With live_ false, refreshActive works out inactive whatever activeSelf_ says.
  Unlive::run(object);
  refreshActive(object);
  destroyTree(object);
  std::unique_ptr<GameObject> owned;
  if (object.parent_ != nullptr) {
    owned = object.parent_->detachChild(object);
  } else if (object.scene_ != nullptr) {
    owned = object.scene_->release(object);
  }
  // Destroying `owned` unregisters the tree and frees it.
}

void Engine::destroyTree(GameObject& object) {
  // Children hear onDestroy before their parent does.
  for (std::size_t i = 0; i < object.children_.size(); ++i) destroyTree(*object.children_[i]);
  object.marked_ = true;
  for (auto& c : object.components_) {
    c->stopAllRoutines();
    delist(*c);
    // A component whose object was never active got no onCreate, and so gets no onDestroy.
    if (c->created_) guarded(c.get(), "onDestroy", [&] { c->onDestroy(); });
  }
}

GameObject* Engine::find(std::string_view name) const {
  const auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  NameList& list = it->second;
  // reordered() raises the epoch, which makes all lists stale at once without touching them.
  if (list.sortedAt != orderEpoch_) {
    // Distinct objects never tie: hierarchy order is total.
    std::sort(list.objects.begin(), list.objects.end(),
              [this](const GameObject* a, const GameObject* b) { return before(*a, *b); });
    // leaveNameList trusts these slots, so they must follow the sort.
    for (std::size_t i = 0; i < list.objects.size(); ++i) list.objects[i]->nameSlot_ = static_cast<std::uint32_t>(i);
    list.sortedAt = orderEpoch_;
  }
  for (GameObject* o : list.objects) {
    if (o->activeInHierarchy_ && !o->marked_) return o;
  }
  return nullptr;
}

GameObject* Engine::find(std::string_view name, Ref<GameObject>& last) const {
  // Alone in its name's list, it is first in hierarchy order whatever the order.
  const GameObject* o = last.get();
  // With a second object of the name the other could come first, so only a full find can tell. The
  // name is compared because the object may have been renamed since.
  if (o != nullptr && o->engine_ == this && o->nameList_ != nullptr && o->nameList_->objects.size() == 1 &&
      o->activeInHierarchy_ && !o->marked_ && o->name_ == name) {
    return last.rawTarget();
  }
  GameObject* found = find(name);
  last = found;
  return found;
}

bool Engine::before(const GameObject& a, const GameObject& b) const {
  // Hierarchy order: kept-alive objects, then the active scene; inside a
  // scene, depth first in child order.
  auto path = [this](const GameObject& o, std::vector<int>& indices) {
    indices.clear();
    // Child 0 of root 2 in the active scene gives [1, 2, 0]. Its parent, [1, 2], is a prefix and
    // sorts before it; a kept-alive root such as [0, 5] precedes both.
    for (const GameObject* p = &o; p != nullptr; p = p->parent_) indices.push_back(p->siblingIndex());
    indices.push_back(o.scene() == keptAlive_.get() ? 0 : 1);
    std::reverse(indices.begin(), indices.end());
  };
  path(a, pathA_);
  path(b, pathB_);
  return pathA_ < pathB_;
}

void Engine::keepAcrossLoads(GameObject& object) {
  // The whole tree moves, not just the object, because a scene owns roots.
  GameObject& top = object.root();
  if (top.scene_ == keptAlive_.get() || top.scene_ == nullptr) return;
  keptAlive_->adopt(top.scene_->release(top));
  // The scene number leads the sort path, so the move changes the order against other objects.
  reordered();
}

Camera* Engine::mainCamera() const {
  // With several main cameras active, the earliest in cameras_ wins.
  for (Camera* c : cameras_) {
    if (c->main && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

}  // namespace arena
