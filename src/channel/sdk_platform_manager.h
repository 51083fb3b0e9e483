#pragma once
// The channel kit's manager. There is nothing to set up for the kit in this
// build; the single instance exists for the kit's hooks to reach.

#include <memory>

namespace arena {

class SDKPlatformManager {
 public:
  // Made on the first call and kept to the end of the process. Only the
  // main thread asks, so no lock is taken.
  static SDKPlatformManager& getInstance();

  void SDKInit() {}

 private:
  SDKPlatformManager() = default;
  static std::unique_ptr<SDKPlatformManager> _instance;
};

}  // namespace arena
