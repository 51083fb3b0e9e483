/*
 * Records requests and answers them according to the answer field, either inside handle or later
 * through answerHeld.
 */
#include "platform/channel/scripted_channel.h"

#include <algorithm>
#include <utility>

namespace arena {

void ScriptedChannel::handle(const ChannelRequest& request, ChannelReplies replies) {
  requests.push_back(request);
  // A request without callbacks is recorded but never held, so heldCount leaves it out.
  if (!replies.success && !replies.failure) return;
  if (answer == ScriptedAnswer::Silent) {
    held_.push_back(std::move(replies));
  } else {
    reply(replies, answer);
  }
}

std::size_t ScriptedChannel::count(ChannelRequestKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(requests.begin(), requests.end(), [kind](const ChannelRequest& r) { return r.kind == kind; }));
}

void ScriptedChannel::answerHeld(ScriptedAnswer how) {
  if (how == ScriptedAnswer::Silent) return;
  std::vector<ChannelReplies> held;
  // Emptied before any callback runs, since a callback may send a new request that is held in
  // turn; that one waits for the next call.
  held.swap(held_);
  for (const ChannelReplies& replies : held) reply(replies, how);
}

void ScriptedChannel::reply(const ChannelReplies& replies, ScriptedAnswer how) {
  if (how == ScriptedAnswer::Success && replies.success) replies.success();
  if (how == ScriptedAnswer::Failure && replies.failure) replies.failure();
}

}  // namespace arena
