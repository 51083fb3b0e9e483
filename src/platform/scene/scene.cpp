/*
 * Keeps a scene's owned top-level objects in order, with an object's sibling index matching its
 * slot in the list, so lookup and removal need no search.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace arena {

Scene::~Scene() = default;

GameObject& Scene::create(std::string_view name) { return engine_->createIn(*this, name); }

int Scene::rootIndex(const GameObject& object) const {
  return object.scene_ == this && object.parent_ == nullptr ? static_cast<int>(object.siblingIndex_) : -1;
}

void Scene::adopt(std::unique_ptr<GameObject> object, int index) {
  object->scene_ = this;
  object->parent_ = nullptr;
  object->transform_.reparented(nullptr);
  // With three roots, index 1 inserts and shifts the later ones, while -1 or 3 appends.
  if (index < 0 || static_cast<std::size_t>(index) >= roots_.size()) {
    object->siblingIndex_ = static_cast<std::uint32_t>(roots_.size());
    roots_.push_back(std::move(object));
  } else {
    roots_.insert(roots_.begin() + index, std::move(object));
    GameObject::renumber(roots_, static_cast<std::size_t>(index));
  }
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
  // The index is trusted as a slot here, so the object must be a root of this scene.
  const std::size_t at = object.siblingIndex_;
  // Taken out before the erase, which would otherwise destroy the object.
  std::unique_ptr<GameObject> owned = std::move(roots_[at]);
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(at));
  GameObject::renumber(roots_, at);
  owned->scene_ = nullptr;
  return owned;
}

}  // namespace arena
