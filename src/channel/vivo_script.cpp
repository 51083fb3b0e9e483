#include "channel/vivo_script.h"

#include "platform/channel/channel_bridge.h"
#include "platform/core/engine.h"
#include "profile/keys.h"
#include "profile/ownership.h"

namespace arena {

void VivoScript::onStart() {
  // Only the day of the month is kept, so the same day next month counts as taken.
  const int today = engine().device().today().day;
  const std::int32_t recorded = engine().prefs().getInt(keys::kGameCenterDay);
  engine().log().write("=======recourdday:" + decimal(recorded));
  btn1->setActive(today != recorded);
}

void VivoScript::clickbtn() { gamecenterLayer->setActive(true); }

void VivoScript::open() { ChannelBridge::instance(engine()).enterGameCenter(*this, [this] { entered(); }); }

void VivoScript::entered() {
  engine().log().write(" == enter==");
  btn1->setActive(false);
  btn2->setActive(false);
  ChannelBridge::instance(engine()).showToast(kRewardToast);
  engine().prefs().setInt(keys::kGameCenterDay, engine().device().today().day);
}

}  // namespace arena
