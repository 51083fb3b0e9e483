#pragma once
// The desktop channel: no network and no adverts. Every request is written
// to the log as one line and queued for the front end, which shows it as a
// toast or a placeholder card. Adverts show only when the advertising type
// is not 0; a rewarded video then counts as watched, and fails without
// advertising. The stand-in game centre always lets the player in.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/channel/channel.h"

namespace arena {

class Log;

class LocalChannel : public Channel {
 public:
  // Without a front end nobody empties the queue, so only the newest are kept.
  static constexpr std::size_t kQueueLimit = 64;

  LocalChannel(Log& log, std::int32_t advertisingType) : log_(&log), advertisingType_(advertisingType) {}

  std::int32_t advertisingType() const override { return advertisingType_; }
  void handle(const ChannelRequest& request, ChannelReplies replies) override;

  // What the front end has still to show, oldest first.
  const std::deque<ChannelRequest>& queued() const { return queue_; }
  std::vector<ChannelRequest> takeQueued();
  // Requests handled since the channel was made, so a front end that only
  // looks at the queue can tell which entries are new.
  std::uint64_t handledCount() const { return handled_; }

 private:
  Log* log_;
  std::int32_t advertisingType_;
  std::deque<ChannelRequest> queue_;
  std::uint64_t handled_ = 0;
};

}  // namespace arena
