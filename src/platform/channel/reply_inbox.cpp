/*
 * Hands callbacks between threads through a locked list and an atomic flag.
 */
#include "platform/channel/reply_inbox.h"

#include <utility>

namespace arena {

void ReplyInbox::post(std::function<void()> reply) {
  const std::lock_guard<std::mutex> lock(mutex_);
  replies_.push_back(std::move(reply));
  waiting_.store(true, std::memory_order_release);
}

std::vector<std::function<void()>> ReplyInbox::take() {
  std::vector<std::function<void()>> out;
  const std::lock_guard<std::mutex> lock(mutex_);
  out.swap(replies_);
  // Cleared under the lock; otherwise a post slipping in between could leave its reply unnoticed.
  waiting_.store(false, std::memory_order_release);
  return out;
}

}  // namespace arena
