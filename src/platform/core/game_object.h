#pragma once
// A scene object: a name, an active flag, a parent, ordered children, a
// transform and components. Objects are made by the engine (scene builders,
// templates, createObject) and owned by their parent or their scene.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/errors.h"
#include "platform/core/ref.h"
#include "platform/core/handle.h"
#include "platform/core/recycler.h"
#include "platform/core/transform.h"

namespace arena {

class Engine;
class Scene;
namespace detail {
struct NameList;
}

class GameObject : public Recycled {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return *engine_; }
  Handle handle() const { return handle_; }
  Scene* scene() const;

  std::string_view name() const { return name_; }
  void setName(std::string_view name);

  // Active in the hierarchy: this object and all its ancestors are active and
  // the object stands in a loaded scene (not a template still being built).
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool markedForDestruction() const { return marked_; }

  GameObject* parent() const { return parent_; }
  GameObject& root();
  std::size_t childCount() const { return children_.size(); }
  // The child at a position; a position beyond the children is a scene-layout error.
  GameObject& child(std::size_t index) const;
  GameObject& child(int index) const;
  GameObject* findChild(std::string_view name) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Moves this object under another (or to the top level of its scene when
  // null). With worldPositionStays the world placement is kept, otherwise
  // the local placement.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  // Creates a child object; it goes live (and gets its callbacks) with its parent.
  GameObject& createChild(std::string_view name);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attachComponent(std::move(component));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = as<T>(c.get())) return t;
    }
    return nullptr;
  }
  // Like getComponent, but a missing component is a scene-layout error.
  template <class T>
  T& requireComponent() const {
    if (T* t = getComponent<T>()) return *t;
    throwMissingComponent(typeid(T));
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = as<T>(c.get())) found.push_back(t);
    }
    return found;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->getComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  // This object first, then its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t index) const { return *components_.at(index); }

  // The names from the root down, "Canvas/Panel/Button", for log lines.
  std::string path() const;

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class BroadPhase;  // walks the children every physics step
  GameObject(Engine& engine, std::string_view name);

  // Most lookups name the component's own class: one compare of type
  // records settles those, and a class with no subclasses is told by its
  // type alone. Whether another class derives from T never changes, so the
  // class tree is walked once per class and thread, and the answer kept in
  // a small table by the class's type record.
  template <class T>
  static T* as(Component* c) {
    const std::type_info* type = &typeid(*c);
    if (type == &typeid(T)) return static_cast<T*>(c);
    if constexpr (std::is_final_v<T>) return *type == typeid(T) ? static_cast<T*>(c) : nullptr;
    struct Known {
      const std::type_info* type = nullptr;
      bool derives = false;
    };
    thread_local std::array<Known, 16> known{};
    Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4U) % known.size()];
    if (slot.type != type) {
      slot.type = type;
      slot.derives = dynamic_cast<T*>(c) != nullptr;
    }
    return slot.derives ? static_cast<T*>(c) : nullptr;
  }

  // A tree's lists come from the recycler too: a copy made after one was
  // destroyed fills the lists its destroyed twin gave back.
  using Children = RecycledVector<std::unique_ptr<GameObject>>;
  using Components = RecycledVector<std::unique_ptr<Component>>;

  void attachComponent(std::unique_ptr<Component> component);
  [[noreturn]] void throwMissingComponent(const std::type_info& type) const;
  std::unique_ptr<GameObject> detachChild(GameObject& child);
  void appendChild(std::unique_ptr<GameObject> child);
  // Numbers the objects of a child or root list from `from` on.
  static void renumber(Children& list, std::size_t from);

  // What a frame reads of a moving character comes first: the engine, the
  // handle its moves are queued by, the parent and the transform but for its
  // world rotation and scale fill two cache lines.
  Engine* engine_;
  Handle handle_;
  GameObject* parent_ = nullptr;
  Transform transform_;
  // From the recycler like the rest of the record, so that a copy of a
  // template with a long name costs no allocation either.
  std::basic_string<char, std::char_traits<char>, RecyclingAllocator<char>> name_;
  Scene* scene_ = nullptr;  // set on roots only; children ask their root
  Children children_;
  Components components_;
  detail::NameList* nameList_ = nullptr;  // the engine's list of its name (its map's nodes never move)
  std::uint32_t nameSlot_ = 0;            // where it stands in that list
  std::uint32_t siblingIndex_ = 0;  // where it stands among its parent's children or its scene's roots
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;  // stands in a loaded scene
  bool marked_ = false;
};

}  // namespace arena
