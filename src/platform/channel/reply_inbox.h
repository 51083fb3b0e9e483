#pragma once
// Channel replies on their way to the main thread. A channel kit may report
// from its own thread, so posting is locked; the bridge takes the replies
// once a frame and runs them on the main thread.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace arena {

class ReplyInbox {
 public:
  // Any thread.
  void post(std::function<void()> reply);
  // Main thread: a cheap test before taking the lock.
  bool empty() const { return !waiting_.load(std::memory_order_acquire); }
  std::vector<std::function<void()>> take();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> replies_;
  std::atomic<bool> waiting_{false};
};

}  // namespace arena
