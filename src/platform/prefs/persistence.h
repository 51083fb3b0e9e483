#pragma once
// Where the engine sends the store's snapshots. The main thread never waits
// for the disk in submit(); waitDurable() is for pause and quit.

#include <string>
#include <vector>

#include "platform/prefs/value.h"

namespace arena::prefs {

class Persistence {
 public:
  virtual ~Persistence() = default;
  // Called on the main thread at the end of a frame in which the store changed.
  virtual void submit(Snapshot snapshot) = 0;
  // Blocks until the newest submitted snapshot is durable or has failed.
  // Returns false when the newest snapshot could not be written.
  virtual bool waitDurable() = 0;
  // Lines for the player (a failed write, a damaged file set aside), each
  // returned once; polled by the engine on the main thread every frame.
  virtual std::vector<std::string> takeNotices() = 0;
};

}  // namespace arena::prefs
