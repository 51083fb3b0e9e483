#pragma once
// The one way the game reaches the publishing channel: adverts, the channel
// pages, the exit flow, the game centre and toasts. A single bridge lives on
// a kept-alive object made on the first request, so a delayed request
// scheduled on it survives its panel being hidden and its scene being left,
// and, like every delay, stands still while the time scale is 0.
//
//   ChannelBridge::instance(engine()).requestInterstitial(1.5);
//   if (ChannelBridge::instance(engine()).advertisingType() == 0) ...
//
// Whatever the channel reports comes back later, on the main thread, and only
// while the component that asked still exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/channel/channel.h"
#include "platform/channel/reply_inbox.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class ChannelBridge : public Component {
 public:
  static constexpr std::string_view kObjectName = "ChannelBridge";
  // The build setting that gives the local channel its advertising type.
  static constexpr std::string_view kAdvertisingTypeSetting = "advertisingType";

  ChannelBridge() : inbox_(std::make_shared<ReplyInbox>()) {}

  static ChannelBridge& instance(Engine& engine);
  // Puts a channel behind the bridge and returns it: a test double, or a
  // front end's own channel. Without one, the local channel is used.
  template <class C, class... Args>
  static C& install(Engine& engine, Args&&... args) {
    auto channel = std::make_unique<C>(std::forward<Args>(args)...);
    C& installed = *channel;
    instance(engine).setChannel(std::move(channel));
    return installed;
  }
  void setChannel(std::unique_ptr<Channel> channel) { channel_ = std::move(channel); }
  Channel& channel();

  // 0 means advertising is off.
  std::int32_t advertisingType() { return channel().advertisingType(); }

  void showInterstitial();
  // Asks for an interstitial after this much game time.
  void requestInterstitial(double delaySeconds);
  void showRewardedVideo(Component& asker, std::function<void()> onSuccess, std::function<void()> onFailure = {});
  void showBanner();
  void showNativeAd(std::int32_t x, std::int32_t y, std::int32_t size);
  void hideNativeAd();
  void openMorePage();
  void openYszcPage();
  void exitGame();
  void enterGameCenter(Component& asker, std::function<void()> onSuccess);
  void showToast(std::string text);

 protected:
  void onFrame() override;

 private:
  void send(ChannelRequest request, ChannelReplies replies = {});
  // Wraps a reply so that the channel can call it from anywhere; it runs at
  // the bridge's next frame, and not at all once the asker is gone.
  std::function<void()> later(Component& asker, std::function<void()> reply) const;

  static thread_local Ref<ChannelBridge> instance_;
  std::unique_ptr<Channel> channel_;
  std::shared_ptr<ReplyInbox> inbox_;
};

}  // namespace arena
