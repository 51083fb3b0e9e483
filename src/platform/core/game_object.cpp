/*
 * Keeps the object tree, its sibling numbers and its cached world placements in step. A parent's
 * or scene's list owns each object in it, and an object's stored sibling index is its position in
 * that list, so edits that shift entries renumber from the first one moved. Moving between parents
 * takes the object out of one list and puts it in another, with physics told before and after.
 * World placement is worked out lazily: a transform compares its parent's stamp with the one it
 * last used and recomputes only on a difference.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/type_name.h"
#include "platform/scene/scene.h"

namespace arena {

namespace detail {
Handle handleOf(const GameObject& object) { return object.handle(); }
// A component has no handle of its own, so two components on one object give the same handle.
Handle handleOf(const Component& component) { return component.gameObject().handle(); }
void throwMissing(const std::type_info& type, const char* what) {
  throw SceneLayoutError("missing " + typeName(type) + ": " + what);
}
}  // namespace detail

GameObject::GameObject(Engine& engine, std::string_view name)
    : engine_(&engine), transform_(*this), name_(name) {}

GameObject::~GameObject() {
  // Children and components go with their object; the engine has already run
  // their callbacks. Unregistering here keeps the name index exact.
  components_.clear();
  // Each child clears its own children before unregistering, so a subtree leaves the name index
  // from the leaves up.
  children_.clear();
  if (transform_.index_.queued) engine_->physics().destroying(*this);
  engine_->unregisterObject(*this);
}

Scene* GameObject::scene() const {
  const GameObject* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return top->scene_;
}

void GameObject::setName(std::string_view name) {
  if (name == name_) return;
  name_ = name;
  engine_->renameObject(*this);
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  engine_->refreshActive(*this);
}

GameObject& GameObject::root() {
  GameObject* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return *top;
}

GameObject& GameObject::child(std::size_t index) const {
  if (index >= children_.size()) {
    throw SceneLayoutError("child index " + std::to_string(index) + " beyond the " +
                           std::to_string(children_.size()) + " children of \"" + path() + "\"");
  }
  return *children_[index];
}

GameObject& GameObject::child(int index) const {
  // Checked before the cast, which would turn -1 into a huge unsigned index and put that number in
  // the error.
  if (index < 0) throw SceneLayoutError("negative child index " + std::to_string(index) + " under \"" + path() + "\"");
  return child(static_cast<std::size_t>(index));
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

int GameObject::siblingIndex() const {
  // Outside any list (a template copy being built) it counts as first.
  return parent_ != nullptr || scene_ != nullptr ? static_cast<int>(siblingIndex_) : 0;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  const std::size_t from = siblingIndex_;
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  // The range is that of the list without this object, so the index is its final position: moving
  // A to 2 in A B C D leaves B C D, then B C A D. An index of 10 is clamped to 3, the end.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
  renumber(list, std::min(from, at));
  engine_->reordered();
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  // The walk starts at the new parent itself, so it refuses both the object and its descendants,
  // which would close the tree into a loop.
  for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) throw std::logic_error("cannot parent \"" + path() + "\" under itself");
  }
  if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) return;
  engine_->reordered();
  // Read while the old parent is still linked, because detaching cuts the transform's link to it.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  // Also read before detaching: a child finds its scene only through its root.
  Scene* home = scene();
  PhysicsWorld& physics = engine_->physics();
  physics.reparenting(*this);
  std::unique_ptr<GameObject> self;
  if (parent_ != nullptr) {
    self = parent_->detachChild(*this);
  } else if (scene_ != nullptr) {
    self = scene_->release(*this);
  }
  if (parent != nullptr) {
    parent->appendChild(std::move(self));
  } else {
    Scene* target = home != nullptr ? home : engine_->activeScene();
    target->adopt(std::move(self));
  }
  physics.reparented(*this);
  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const Vec3 parentScale = parent_ != nullptr ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 becomes a local 3. A zero parent axis cannot be
    // divided out, so the world value is kept as the local one.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)});
  }
  const bool live = parent_ != nullptr ? parent_->live_ : (scene_ != nullptr && scene_->live());
  // An object that is already live does not go live again when it moves.
  if (live && !live_) engine_->goLive(*this);
  engine_->refreshActive(*this);
}

GameObject& GameObject::createChild(std::string_view name) { return engine_->createObject(name, this); }

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
  // The stored index gives the position without a search, which is why the numbering must be exact
  // here.
  const auto it = children_.begin() + static_cast<std::ptrdiff_t>(child.siblingIndex_);
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  renumber(children_, child.siblingIndex_);
  owned->parent_ = nullptr;
  owned->transform_.reparented(nullptr);
  return owned;
}

void GameObject::appendChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  child->siblingIndex_ = static_cast<std::uint32_t>(children_.size());
  child->transform_.reparented(&transform_);
  children_.push_back(std::move(child));
}

void GameObject::renumber(Children& list, std::size_t from) {
  for (std::size_t i = from; i < list.size(); ++i) list[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Both links are set before the engine call, so the component can already reach its object and
  // engine there.
  c.owner_ = this;
  c.engine_ = engine_;
  components_.push_back(std::move(component));
  engine_->attachComponent(*this, c);
}

void GameObject::throwMissingComponent(const std::type_info& type) const {
  throw SceneLayoutError("no " + typeName(type) + " on \"" + path() + "\"");
}

std::string GameObject::path() const {
  std::string own(name_);
  return parent_ != nullptr ? parent_->path() + "/" + own : own;
}

// Transform needs the parent chain, which only the object knows.
const Transform* Transform::parentTransform() const { return up_; }

void Transform::refreshTop() const {
  world_ = {localPosition_, localRotation_, localScale_};
  stale_ = false;
  // The new stamp tells children that placements they worked out from this one are out of date.
  ++stamp_;
}

const Transform::World& Transform::worldBelow() const {
  // The parent is brought up to date first, so the stamp compared below is current.
  const World& up = up_->world();
  if (stale_ || upStamp_ != up_->stamp_) {
    // With an unrotated parent at x 10 and scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
    world_.position = up.position + up.rotation.rotate(Vec3::scaled(up.scale, localPosition_));
    // Normalised at each level so that rounding errors do not build up down a deep chain.
    world_.rotation = (up.rotation * localRotation_).normalized();
    world_.scale = Vec3::scaled(up.scale, localScale_);
    upStamp_ = up_->stamp_;
    stale_ = false;
    ++stamp_;
  }
  return world_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parentTransform();
  if (p == nullptr) {
    setLocalPosition(world);
    return;
  }
  // Undoes the steps of worldBelow in reverse: offset, rotation, then scale. World x 16 under that
  // parent gives (16 - 10) / 2 = 3.
  const Vec3 local = p->rotation().inverse().rotate(world - p->position());
  const Vec3 s = p->lossyScale();
  auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
  setLocalPosition({divide(local.x, s.x), divide(local.y, s.y), divide(local.z, s.z)});
}

void Transform::setRotation(Quat world) {
  const Transform* p = parentTransform();
  setLocalRotation(p == nullptr ? world : p->rotation().inverse() * world);
}

void Transform::changed() { owner_->engine().physics().moved(*owner_); }

bool Transform::turnMovesNothing(Quat before) const {
  // Finite too: a kept body part's centre holds only under a finite turn.
  auto upright = [](Quat q) { return q.x == 0 && q.z == 0 && std::isfinite(q.y) && std::isfinite(q.w); };
  // True only for a top-level object whose rotation was and still is a pure turn about the
  // vertical axis; a tilt gives x or z a value and fails the test.
  return index_.offAxis == 0 && owner_->parent() == nullptr && upright(before) && upright(localRotation_);
}

}  // namespace arena
