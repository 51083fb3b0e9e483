#pragma once
// What the game asks of the publishing channel, and the interface each
// channel implementation offers the bridge. A request is plain data so that
// a channel can log it, queue it for a front end or hand it to its kit.

#include <cstdint>
#include <functional>
#include <string>

namespace arena {

enum class ChannelRequestKind {
  Interstitial,
  RewardedVideo,
  Banner,
  NativeAdShow,
  NativeAdHide,
  MorePage,
  YszcPage,
  Exit,
  GameCenter,
  Toast,
};

struct NativeAdPlacement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t size = 0;
  bool operator==(const NativeAdPlacement&) const = default;
};

struct ChannelRequest {
  ChannelRequestKind kind = ChannelRequestKind::Interstitial;
  NativeAdPlacement placement;  // native ads only
  std::string text;             // toasts only
  // Whether the channel puts something in front of the player for it; an
  // advert with advertising switched off is answered but never shown.
  bool shown = true;
};

// True for the requests that show an advert.
bool isAdvert(ChannelRequestKind kind);

// The request as one log line, "channel: toast 恭喜获得奖励".
std::string describe(const ChannelRequest& request);

// What a channel may call back with. Either may be empty. A channel may call
// them from any thread and at any time; the bridge runs them later on the
// main thread.
struct ChannelReplies {
  std::function<void()> success;
  std::function<void()> failure;
};

class Channel {
 public:
  Channel() = default;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  virtual ~Channel() = default;

  // 0 means advertising is switched off.
  virtual std::int32_t advertisingType() const = 0;
  virtual void handle(const ChannelRequest& request, ChannelReplies replies) = 0;
};

}  // namespace arena
