#include "platform/prefs/file_persistence.h"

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
  // The older snapshot, if one never started, is freed outside the lock.
  Snapshot older;
  std::lock_guard guard(mutex_);
  older = std::exchange(waiting_, std::move(snapshot));
  ++submitted_;
}

bool FilePersistence::waitDurable() {
  std::unique_lock guard(mutex_);
  if (finished_ == submitted_) return lastWriteOk_;
  wake_.notify_one();
  done_.wait(guard, [this] { return finished_ == submitted_; });
  return lastWriteOk_;
}

std::vector<std::string> FilePersistence::takeNotices() {
  std::lock_guard guard(mutex_);
  return std::exchange(notices_, {});
}

void FilePersistence::run() {
  std::unique_lock guard(mutex_);
  for (;;) {
    while (!waiting_ && !stopping_) wake_.wait_for(guard, kPollInterval);
    if (!waiting_) return;  // stopping, and everything submitted is written
    const Snapshot snapshot = std::exchange(waiting_, nullptr);
    const std::uint64_t sequence = submitted_;
    guard.unlock();

    std::string failure;
    bool newInPlace = false;
    try {
      if (auto f = writer_.write(snapshot)) {
        failure = f->describe();
        newInPlace = f->newInPlace;
      }
    } catch (const std::exception& e) {
      failure = e.what();
    }

    guard.lock();
    finish(sequence, failure, newInPlace);
  }
}

// Called with the mutex held.
void FilePersistence::finish(std::uint64_t sequence, const std::string& failure, bool newInPlace) {
  finished_ = sequence;
  lastWriteOk_ = failure.empty();
  if (!lastWriteOk_ && !failing_) {
    notices_.push_back("Could not save your progress to " + paths_.main.string() + " (" + failure +
                       "). The game goes on and will try again at your next change; " +
                       (newInPlace ? "the new save is in place but may not be on the disk yet."
                                   : "your earlier save is kept."));
  } else if (lastWriteOk_ && failing_) {
    notices_.push_back("Saving works again; your progress is saved.");
  }
  failing_ = !lastWriteOk_;
  done_.notify_all();
}

}  // namespace arena::prefs
