#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace arena {

Scene::~Scene() = default;

GameObject& Scene::create(std::string name) { return engine_->createIn(*this, std::move(name)); }

int Scene::rootIndex(const GameObject& object) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i].get() == &object) return static_cast<int>(i);
  }
  return -1;
}

void Scene::adopt(std::unique_ptr<GameObject> object, int index) {
  object->scene_ = this;
  object->parent_ = nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= roots_.size()) {
    roots_.push_back(std::move(object));
  } else {
    roots_.insert(roots_.begin() + index, std::move(object));
  }
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
  const auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &object; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

}  // namespace arena
