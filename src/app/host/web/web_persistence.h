#pragma once
// Saves the profile in the browser. A page gets threads only when it is
// cross-origin isolated, so there is no writer thread: submit() keeps the
// snapshot and asks the page for a task of its own after the frame, as the
// desktop hands it to its writer. That task writes the snapshot into
// Emscripten's in-memory files (one appended record, as on the desktop) and
// has the browser copy the folder into IndexedDB, asynchronously; the save
// is durable when IndexedDB reports the copy complete. At most one copy is
// in flight, and changes made meanwhile go in the next one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs/file_system.h"
#include "platform/prefs/persistence.h"
#include "platform/prefs/profile_paths.h"
#include "platform/prefs/profile_writer.h"

namespace arena::web {

class WebPersistence final : public prefs::Persistence {
 public:
  // `fs` must outlive this object.
  WebPersistence(prefs::FileSystem& fs, prefs::ProfilePaths paths);
  ~WebPersistence() override;
  WebPersistence(const WebPersistence&) = delete;
  WebPersistence& operator=(const WebPersistence&) = delete;

  void submit(prefs::Snapshot snapshot) override;
  // The browser cannot block for IndexedDB: this writes the newest snapshot
  // now, starts the copy and reports whether the write worked; the page
  // waits for the copy (pagehide, its tests).
  bool waitDurable() override;
  std::vector<std::string> takeNotices() override;

  // The page's task after a frame: the waiting snapshot into the files, then the copy.
  void write();
  // From the page: IndexedDB finished a copy (`error` empty when it worked).
  void synced(const std::string& error);

  // Main-thread microseconds of each deferred write, the latest 4096.
  const std::vector<float>& writeCosts() const { return writeCosts_; }

 private:
  void noteWrite(const std::string& failure);

  const prefs::ProfilePaths paths_;
  prefs::ProfileWriter writer_;
  prefs::Snapshot waiting_;
  bool writeRequested_ = false;
  bool lastWriteOk_ = true;
  bool failing_ = false;      // the player has been told writing fails
  bool syncFailing_ = false;  // the player has been told the browser refuses to keep it
  std::vector<std::string> notices_;
  std::vector<float> writeCosts_;
  std::uint64_t writes_ = 0;
};

}  // namespace arena::web
