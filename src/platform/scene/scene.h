#pragma once
// A loaded scene: its top-level objects, in order. Scenes are made by builder
// functions registered in the build list under their index.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace arena {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name)
      : engine_(&engine), buildIndex_(buildIndex), name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool live() const { return live_; }

  // A new top-level object. In a scene that is still being built it goes live
  // with the scene; in a live scene it goes live at once.
  GameObject& create(std::string_view name);
  std::size_t rootCount() const { return roots_.size(); }
  GameObject& root(std::size_t index) const { return *roots_.at(index); }
  int rootIndex(const GameObject& object) const;

 private:
  friend class Engine;
  friend class GameObject;

  void adopt(std::unique_ptr<GameObject> object, int index = -1);
  std::unique_ptr<GameObject> release(GameObject& object);

  Engine* engine_;
  int buildIndex_;
  std::string name_;
  GameObject::Children roots_;
  bool live_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

}  // namespace arena
