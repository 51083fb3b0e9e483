/*
 * Turns the game's calls into ChannelRequest values and passes them through send to the current
 * channel, which is made on first use unless one was set before. Replies travel the other way:
 * later wraps a callback so that calling it merely posts to the inbox, and onFrame empties the
 * inbox and runs what it held. The inbox is the one part of the bridge that a channel's own thread
 * touches.
 */
#include "platform/channel/channel_bridge.h"

#include <vector>

#include "platform/channel/build_settings.h"
#include "platform/channel/local_channel.h"
#include "platform/core/engine.h"

namespace arena {
namespace {

ChannelRequest request(ChannelRequestKind kind) {
  ChannelRequest r;
  r.kind = kind;
  return r;
}

}  // namespace

thread_local Ref<ChannelBridge> ChannelBridge::instance_;

ChannelBridge& ChannelBridge::instance(Engine& engine) {
  // Handles are unique on the thread, so a bridge of an earlier engine reads as missing.
  if (ChannelBridge* bridge = instance_.get(); bridge != nullptr && &bridge->engine() == &engine) return *bridge;
  // Reached on the first call and again when the remembered bridge is gone or belongs to another
  // engine; instance_ then points at the new one.
  GameObject& object = engine.keptAlive().create(std::string(kObjectName));
  ChannelBridge& bridge = object.addComponent<ChannelBridge>();
  instance_ = bridge;
  return bridge;
}

Channel& ChannelBridge::channel() {
  // The settings file is read here, so a channel set beforehand avoids the read. A missing
  // advertising type gives 0, which means off.
  if (!channel_) {
    Log& log = engine().log();
    const BuildSettings settings = BuildSettings::read(BuildSettings::defaultPath(), &log);
    const std::int32_t type = settings.integer(kAdvertisingTypeSetting, 0);
    log.write("channel: local channel, advertising type " + std::to_string(type));
    channel_ = std::make_unique<LocalChannel>(log, type);
  }
  return *channel_;
}

void ChannelBridge::send(ChannelRequest asked, ChannelReplies replies) {
  channel().handle(asked, std::move(replies));
}

std::function<void()> ChannelBridge::later(Component& asker, std::function<void()> reply) const {
  // An empty callback stays empty, so a channel can test whether anyone waits for the answer.
  if (!reply) return {};
  // The channel may keep the wrapper longer than the bridge lives. A weak pointer lets a late call
  // find the inbox gone and do nothing.
  std::weak_ptr<ReplyInbox> inbox = inbox_;
  Ref<Component> owner(asker);
  return [inbox, owner, reply = std::move(reply)] {
    if (const std::shared_ptr<ReplyInbox> box = inbox.lock()) {
      box->post([owner, reply] {
        // Tested when the reply runs, not when it is posted, because the asker may be destroyed
        // between the two.
        if (owner.exists()) reply();
      });
    }
  };
}

void ChannelBridge::onFrame() {
  if (inbox_->empty()) return;
  // take empties the inbox before the first reply runs, so a reply posted meanwhile waits for a
  // later frame.
  for (const std::function<void()>& reply : inbox_->take()) engine().guarded(this, "channel reply", reply);
}

void ChannelBridge::showInterstitial() { send(request(ChannelRequestKind::Interstitial)); }

void ChannelBridge::requestInterstitial(double delaySeconds) {
  // Each call schedules its own advert; a second call neither replaces nor merges with the first.
  // The channel is looked up when the delay ends.
  invoke(&ChannelBridge::showInterstitial, delaySeconds);
}

void ChannelBridge::showRewardedVideo(Component& asker, std::function<void()> onSuccess,
                                      std::function<void()> onFailure) {
  ChannelReplies replies;
  replies.success = later(asker, std::move(onSuccess));
  replies.failure = later(asker, std::move(onFailure));
  send(request(ChannelRequestKind::RewardedVideo), std::move(replies));
}

void ChannelBridge::showBanner() { send(request(ChannelRequestKind::Banner)); }

void ChannelBridge::showNativeAd(std::int32_t x, std::int32_t y, std::int32_t size) {
  ChannelRequest native = request(ChannelRequestKind::NativeAdShow);
  native.placement = {x, y, size};
  send(std::move(native));
}

void ChannelBridge::hideNativeAd() { send(request(ChannelRequestKind::NativeAdHide)); }

void ChannelBridge::openMorePage() { send(request(ChannelRequestKind::MorePage)); }

void ChannelBridge::openYszcPage() { send(request(ChannelRequestKind::YszcPage)); }

void ChannelBridge::exitGame() { send(request(ChannelRequestKind::Exit)); }

void ChannelBridge::enterGameCenter(Component& asker, std::function<void()> onSuccess) {
  ChannelReplies replies;
  // The failure reply stays empty, so the asker hears nothing if the channel refuses.
  replies.success = later(asker, std::move(onSuccess));
  send(request(ChannelRequestKind::GameCenter), std::move(replies));
}

void ChannelBridge::showToast(std::string text) {
  ChannelRequest toast = request(ChannelRequestKind::Toast);
  toast.text = std::move(text);
  send(std::move(toast));
}

}  // namespace arena
