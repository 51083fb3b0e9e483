/*
 * Answers requests on the spot: handle marks a copy as shown or not, logs it, queues it, and calls
 * any reply before returning.
 */
#include "platform/channel/local_channel.h"

#include <utility>

#include "platform/device/log.h"

namespace arena {

void LocalChannel::handle(const ChannelRequest& request, ChannelReplies replies) {
  ChannelRequest entry = request;
  // With type 0 a banner is marked as not shown, while a toast still is.
  entry.shown = !isAdvert(request.kind) || advertisingType_ != 0;
  log_->write(describe(entry));
  // Makes room first, so the queue never exceeds the limit; handled_ still counts the dropped
  // entries.
  if (queue_.size() == kQueueLimit) queue_.pop_front();
  queue_.push_back(entry);
  ++handled_;

  // The bridge turns these calls into replies on the main thread later.
  switch (request.kind) {
    case ChannelRequestKind::RewardedVideo: {
      std::function<void()>& answer = entry.shown ? replies.success : replies.failure;
      if (answer) answer();
      break;
    }
    case ChannelRequestKind::GameCenter:
      if (replies.success) replies.success();
      break;
    default:
      break;
  }
}

std::vector<ChannelRequest> LocalChannel::takeQueued() {
  std::vector<ChannelRequest> out(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  // Moving the entries out leaves emptied ones behind, so they are cleared.
  queue_.clear();
  return out;
}

}  // namespace arena
