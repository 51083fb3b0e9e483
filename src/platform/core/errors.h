#pragma once
// A fault in how a scene is put together: a reference that was never set or
// whose object is gone, an index beyond a list. The engine catches it around
// every callback, logs one line and carries on with the next callback.

#include <stdexcept>
#include <string>

namespace arena {

class SceneLayoutError : public std::runtime_error {
 public:
  explicit SceneLayoutError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace arena
