#pragma once
// A list of listeners a widget calls when something happens to it. Each call
// is guarded on the widget, so one throwing listener costs one log line and
// the listeners after it still run.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace arena {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void add(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void clear() { listeners_.clear(); }
  std::size_t size() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

  // Calls the listeners in the order they were added. A listener that adds or
  // clears listeners changes the next call, not this one.
  void invoke(const Component& owner, const char* what, const Args&... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      owner.engine().guarded(&owner, what, [&] { listener(args...); });
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace arena
