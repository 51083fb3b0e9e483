/*
 * Wires the test menu to the channel bridge and keeps the reward label in step with the stored
 * counter. Requests go straight to the bridge; the video's callback leads through orderSuccess to
 * the store and back to the label.
 */
#include "channel/demo.h"

#include "platform/channel/channel_bridge.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/ownership.h"

namespace arena {
namespace {
ChannelBridge& bridge(Component& c) { return ChannelBridge::instance(c.engine()); }
}  // namespace

void Demo::onCreate() { showCount(); }

void Demo::onStart() {
  // Both delays count from this moment, so the menu is hidden from second 2 to second 4.
  invoke(&Demo::hide, 2);
  invoke(&Demo::show, 4);
}

void Demo::showCount() { goodnum->setText(decimal(engine().prefs().getInt(keys::kRewardCounter))); }

void Demo::hide() { menu->setActive(false); }

void Demo::show() { menu->setActive(true); }

void Demo::showInsert() { bridge(*this).showInterstitial(); }

void Demo::showVideo() {
  // No failure reply: a video that is not watched to its end grants nothing.
  bridge(*this).showRewardedVideo(*this, [this] {
    engine().log().write("这里写获得奖励的方法");
    orderSuccess(kRewardNumber);
  });
}

void Demo::showBanner() { bridge(*this).showBanner(); }

void Demo::hidNative() { bridge(*this).hideNativeAd(); }

void Demo::showNative() { bridge(*this).showNativeAd(30, 10, 40); }

void Demo::more() { bridge(*this).openMorePage(); }

void Demo::yszc() { bridge(*this).openYszcPage(); }

void Demo::exitgame() { bridge(*this).exitGame(); }

void Demo::enterGameCenter() {
  // Entering the game centre only logs; the reward counter stays as it is.
  bridge(*this).enterGameCenter(*this, [this] { engine().log().write("获得奖励"); });
}

void Demo::orderSuccess(std::int32_t id) {
  if (id != kRewardNumber) return;
  prefs::Store& store = engine().prefs();
  // showCount reads the store again, so the write must come first: a stored 4 becomes 5, then the
  // label shows 5.
  store.setInt(keys::kRewardCounter, saturatingAdd(store.getInt(keys::kRewardCounter), 1));
  showCount();
}

}  // namespace arena
