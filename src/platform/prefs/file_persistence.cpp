#include "platform/prefs/file_persistence.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace arena::prefs {

FilePersistence::FilePersistence(FileSystem& fs, ProfilePaths paths, std::unique_ptr<FileLock> lock)
    : paths_(std::move(paths)), writer_(fs, paths_), lock_(std::move(lock)), thread_([this] { run(); }) {}

FilePersistence::~FilePersistence() {
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void FilePersistence::submit(Snapshot snapshot) {
  if (!snapshot) return;
  // The older snapshots, if one never started or one failed, are freed outside the lock.
  Snapshot older;
  Snapshot failed;
  std::lock_guard guard(mutex_);
  older = std::exchange(waiting_, std::move(snapshot));
  failed = std::exchange(failed_, nullptr);  // the newer one replaces it
  ++submitted_;
}

void FilePersistence::retryFailed() {
  waiting_ = std::exchange(failed_, nullptr);
  ++submitted_;
}

bool FilePersistence::waitDurable() {
  std::unique_lock guard(mutex_);
  const std::uint64_t startedBefore = writesStarted_;
  for (;;) {
    while (finished_ != submitted_) {
      if (waiting_ && !writing_) {
        // The caller would only wait for the writer thread: it writes the
        // snapshot itself, which spares waking that thread and being woken back.
        writeWaiting(guard);
        continue;
      }
      done_.wait(guard);
    }
    // A snapshot whose last write began before this call and failed is tried
    // again at once, not at the next back-off step: the disk may have mended
    // since, even while that write was still under way.
    if (!failed_ || lastWriteStart_ > startedBefore) return lastWriteOk_;
    retryFailed();
  }
}

void FilePersistence::writeWaiting(std::unique_lock<std::mutex>& guard) {
  const Snapshot snapshot = std::exchange(waiting_, nullptr);
  const std::uint64_t sequence = submitted_;
  const bool stopped = stopped_;
  const std::uint64_t start = ++writesStarted_;
  writing_ = true;
  guard.unlock();

  std::optional<SaveFailure> failure;
  if (stopped) {
    failure = SaveFailure{"saving stopped", {}, true};
  } else {
    try {
      const std::string lost = lock_ ? lock_->lost() : std::string();
      failure = lost.empty() ? writer_.write(snapshot) : SaveFailure{lost, {}, true};
    } catch (const std::exception& e) {
      failure = SaveFailure{e.what(), {}};
    }
  }

  guard.lock();
  writing_ = false;
  lastWriteStart_ = start;
  finish(sequence, snapshot, failure);
}

std::vector<std::string> FilePersistence::takeNotices() {
  std::lock_guard guard(mutex_);
  return std::exchange(notices_, {});
}

void FilePersistence::run() {
  std::unique_lock guard(mutex_);
  bool lastTry = false;  // the failed snapshot has had its try at shutdown
  for (;;) {
    while ((!waiting_ || writing_) && !stopping_) {
      if (!writing_ && failed_ && std::chrono::steady_clock::now() >= retryAt_) {
        retryFailed();
        break;
      }
      wake_.wait_for(guard, kPollInterval);
    }
    if (!waiting_ && stopping_ && failed_ && !lastTry) {
      lastTry = true;
      retryFailed();
    }
    if (!waiting_) return;  // stopping, and everything submitted is written or has had its last try
    writeWaiting(guard);
  }
}

// Called with the mutex held.
void FilePersistence::finish(std::uint64_t sequence, const Snapshot& snapshot,
                             const std::optional<SaveFailure>& failure) {
  finished_ = sequence;
  lastWriteOk_ = !failure.has_value();
  if (failure && failure->permanent) {
    if (!stopped_) {
      notices_.push_back("Stopped saving your progress to " + paths_.main.string() + ": " + failure->describe() +
                         ". Another Arena may be using the folder now; what you do from here on is not saved. "
                         "Close every Arena on this profile and start again.");
    }
    stopped_ = true;
  } else if (failure && !failing_) {
    notices_.push_back("Could not save your progress to " + paths_.main.string() + " (" + failure->describe() +
                       "). The game goes on and keeps trying; " +
                       (failure->newInPlace ? "the new save is in place but may not be on the disk yet."
                                            : "your earlier save is kept."));
  } else if (!failure && failing_) {
    notices_.push_back("Saving works again; your progress is saved.");
  }
  failing_ = failure.has_value();
  if (!failure) {
    retryDelay_ = kFirstRetry;
  } else if (!stopped_ && sequence == submitted_) {
    // Nothing newer waits: this snapshot is the one to write, after a pause.
    failed_ = snapshot;
    retryAt_ = std::chrono::steady_clock::now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, kMaxRetry);
  }
  done_.notify_all();
}

}  // namespace arena::prefs
