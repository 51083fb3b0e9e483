#pragma once
// Writes snapshots to the profile folder on a background thread. submit()
// only swaps a pointer under a mutex; at most one write is in flight, and a
// newer snapshot replaces one still waiting, so the disk only ever sees the
// latest state. A failed write leaves the old file intact and tells the player
// once; the writer then tries the same snapshot again on its own, waiting
// kFirstRetry, then twice as long each time up to kMaxRetry, until it works or
// a newer snapshot replaces it. waitDurable() (pause, quit) tries a failed
// snapshot again at once, also when its write was under way as the call
// began: the disk may have mended while that write ran. A failure that
// trying again cannot mend (the lock file or the profile file is no longer
// the one this game opened) stops saving for good, with a notice.
//
// The writer looks for a waiting snapshot every kPollInterval instead of
// being woken for each one, so a frame that hands one over never makes a
// system call: waking a sleeping thread costs the waker a few microseconds,
// more than the rest of a kill's save. A save therefore starts at most
// kPollInterval after its frame. waitDurable() writes a waiting snapshot on
// the calling thread when the writer thread is not busy (the caller would
// only wait for it), and the destructor wakes the writer.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/file_system.h"
#include "platform/prefs/persistence.h"
#include "platform/prefs/profile_paths.h"
#include "platform/prefs/profile_writer.h"

namespace arena::prefs {

class FilePersistence final : public Persistence {
 public:
  static constexpr std::chrono::milliseconds kPollInterval{4};
  static constexpr std::chrono::milliseconds kFirstRetry{250};
  static constexpr std::chrono::milliseconds kMaxRetry{8000};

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
  // Writes the waiting snapshot on this thread; called with the mutex held
  // (released while writing) and no other write under way.
  void writeWaiting(std::unique_lock<std::mutex>& guard);
  // Hands the failed snapshot to the writer again; called with the mutex held.
  void retryFailed();
  void finish(std::uint64_t sequence, const Snapshot& snapshot, const std::optional<SaveFailure>& failure);

  const ProfilePaths paths_;
  ProfileWriter writer_;  // used by one thread at a time: the one that set writing_
  std::unique_ptr<FileLock> lock_;

  std::mutex mutex_;
  std::condition_variable wake_;  // the writer: someone waits for it, or stop
  std::condition_variable done_;  // waitDurable: a write finished
  Snapshot waiting_;
  std::uint64_t submitted_ = 0;   // sequence number of the newest submitted snapshot
  std::uint64_t finished_ = 0;    // sequence number of the newest finished write
  std::uint64_t writesStarted_ = 0;
  std::uint64_t lastWriteStart_ = 0;  // writesStarted_ as the last finished write began
  bool lastWriteOk_ = true;
  bool failing_ = false;          // the player has been told saving fails
  bool stopping_ = false;
  bool writing_ = false;          // a thread is inside writer_
  bool stopped_ = false;          // a permanent failure: nothing more is written
  Snapshot failed_;               // the newest snapshot, when its write failed
  std::chrono::steady_clock::time_point retryAt_;
  std::chrono::milliseconds retryDelay_ = kFirstRetry;
  std::vector<std::string> notices_;

  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace arena::prefs
