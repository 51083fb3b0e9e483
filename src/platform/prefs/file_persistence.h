#pragma once
// Writes snapshots to the profile folder on a background thread. submit()
// only swaps a pointer under a mutex; at most one write is in flight, and a
// newer snapshot replaces one still waiting, so the disk only ever sees the
// latest state. A failed write leaves the old file intact, tells the player
// once, and the next snapshot tries again.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/file_system.h"
#include "platform/prefs/persistence.h"
#include "platform/prefs/profile_paths.h"

namespace arena::prefs {

class FilePersistence final : public Persistence {
 public:
  // `fs` must outlive this object. `lock`, when given, is held until the last
  // write has finished in the destructor.
  FilePersistence(FileSystem& fs, ProfilePaths paths, std::unique_ptr<FileLock> lock = nullptr);
  // Writes the newest snapshot if it is not on the disk yet, then stops the thread.
  ~FilePersistence() override;

  FilePersistence(const FilePersistence&) = delete;
  FilePersistence& operator=(const FilePersistence&) = delete;

  void submit(Snapshot snapshot) override;
  bool waitDurable() override;
  std::vector<std::string> takeNotices() override;

 private:
  void run();
  void finish(std::uint64_t sequence, const std::string& failure);

  FileSystem& fs_;
  const ProfilePaths paths_;
  std::unique_ptr<FileLock> lock_;

  std::mutex mutex_;
  std::condition_variable wake_;  // the writer: a snapshot is waiting, or stop
  std::condition_variable done_;  // waitDurable: a write finished
  Snapshot waiting_;
  std::uint64_t submitted_ = 0;   // sequence number of the newest submitted snapshot
  std::uint64_t finished_ = 0;    // sequence number of the newest finished write
  bool lastWriteOk_ = true;
  bool failing_ = false;          // the player has been told saving fails
  bool stopping_ = false;
  std::vector<std::string> notices_;

  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace arena::prefs
