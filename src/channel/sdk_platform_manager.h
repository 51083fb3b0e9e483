#pragma once
// The channel kit's manager. There is nothing to set up for the kit in this
// build; the single instance exists for the kit's hooks to reach.

#include <memory>

namespace arena {

class SDKPlatformManager {
 public:
  // Made on a thread's first call and kept to the end of that thread, like
  // every class-wide field: each engine's thread has its own.
  static SDKPlatformManager& getInstance();

  void SDKInit() {}

 private:
  SDKPlatformManager() = default;
  static thread_local std::unique_ptr<SDKPlatformManager> _instance;
};

}  // namespace arena
