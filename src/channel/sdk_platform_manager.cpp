/*
 * Creates the manager on demand and keeps ownership, handing callers a reference.
 */
#include "channel/sdk_platform_manager.h"

namespace arena {

thread_local std::unique_ptr<SDKPlatformManager> SDKPlatformManager::_instance;

SDKPlatformManager& SDKPlatformManager::getInstance() {
  // make_unique cannot reach the private constructor.
  if (!_instance) _instance.reset(new SDKPlatformManager());
  return *_instance;
}

}  // namespace arena
