/*
 * Turns each activation into one interstitial request carrying the panel's delay.
 */
#include "settings/interstitial_panel.h"

#include "platform/channel/channel_bridge.h"

namespace arena {

void InterstitialPanel::onEnable() { ChannelBridge::instance(engine()).requestInterstitial(delay_); }

}  // namespace arena
