#pragma once
// Saves the profile in the browser. There is no writer thread (a page gets
// threads only when cross-origin isolated), so submit() writes the snapshot
// on the main thread into Emscripten's in-memory files, which costs about as
// much as the desktop's hand-over (one appended record), and then asks the
// browser to copy the folder into IndexedDB. That copy runs asynchronously;
// the save is durable when IndexedDB reports the transaction complete. At most
// one copy is in flight; changes made meanwhile go in the next one.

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
  // The browser cannot block for IndexedDB: this starts the copy at once and
  // reports whether the newest snapshot was written; the page waits for the copy.
  bool waitDurable() override;
  std::vector<std::string> takeNotices() override;

  // From the page: IndexedDB finished a copy (`error` empty when it worked).
  void synced(const std::string& error);

  // Main-thread time spent in submit(), for the page's measurements.
  struct Costs {
    std::uint64_t saves = 0;
    std::vector<float> micros;  // one entry a save, the latest 4096
  };
  const Costs& costs() const { return costs_; }

 private:
  void noteWrite(const std::string& failure);

  const prefs::ProfilePaths paths_;
  prefs::ProfileWriter writer_;
  bool lastWriteOk_ = true;
  bool failing_ = false;      // the player has been told writing fails
  bool syncFailing_ = false;  // the player has been told the browser refuses to keep it
  std::vector<std::string> notices_;
  Costs costs_;
};

}  // namespace arena::web
