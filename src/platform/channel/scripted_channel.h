#pragma once
// A channel for tests: records every request and answers as it is told,
// with success, failure or nothing. Requests left unanswered are held and
// can be answered later, the way a real channel reports after a while.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/channel/channel.h"

namespace arena {

enum class ScriptedAnswer { Success, Failure, Silent };

class ScriptedChannel : public Channel {
 public:
  std::int32_t adType = 1;
  ScriptedAnswer answer = ScriptedAnswer::Success;
  std::vector<ChannelRequest> requests;

  std::int32_t advertisingType() const override { return adType; }
  void handle(const ChannelRequest& request, ChannelReplies replies) override;

  std::size_t count(ChannelRequestKind kind) const;
  std::size_t heldCount() const { return held_.size(); }
  // Answers every held request now.
  void answerHeld(ScriptedAnswer how);

 private:
  static void reply(const ChannelReplies& replies, ScriptedAnswer how);
  std::vector<ChannelReplies> held_;
};

}  // namespace arena
