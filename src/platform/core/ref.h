#pragma once
// A non-owning reference to a scene object or one of its components that can
// be asked whether its target still exists. Using a missing target throws a
// SceneLayoutError, which the engine reports; nothing ever dangles.

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/errors.h"
#include "platform/core/handle.h"

namespace arena {

class Component;
class GameObject;

namespace detail {
Handle handleOf(const GameObject& object);
Handle handleOf(const Component& component);
[[noreturn]] void throwMissing(const std::type_info& type, const char* what);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) : target_(target) {  // NOLINT(google-explicit-constructor)
    if (target != nullptr) handle_ = detail::handleOf(*target);
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : handle_(other.handle()), target_(other.rawTarget()) {}  // NOLINT

  // The target, or null when it was never set or its object has been destroyed.
  T* get() const {
    return target_ != nullptr && ObjectTable::instance().get(handle_) != nullptr ? target_ : nullptr;
  }
  bool exists() const { return get() != nullptr; }
  explicit operator bool() const { return exists(); }

  T& operator*() const { return require(); }
  T* operator->() const { return &require(); }
  T& require() const {
    T* t = get();
    if (t == nullptr) detail::throwMissing(typeid(T), target_ == nullptr ? "reference not set" : "referenced object was destroyed");
    return *t;
  }

  void reset() { *this = Ref(); }
  Handle handle() const { return handle_; }
  T* rawTarget() const { return target_; }
  bool operator==(const Ref& other) const { return handle_ == other.handle_ && target_ == other.target_; }

 private:
  Handle handle_;
  T* target_ = nullptr;
};

}  // namespace arena
