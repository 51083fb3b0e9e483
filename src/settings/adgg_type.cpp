/*
 * Schedules a delayed check on each activation, which deactivates the object if the channel
 * reports advertising type 0.
 */
#include "settings/adgg_type.h"

#include "platform/channel/channel_bridge.h"
#include "platform/core/game_object.h"

namespace arena {

void ADGGType::onEnable() { invoke(&ADGGType::iv, kCheckDelay); }

void ADGGType::iv() {
  if (ChannelBridge::instance(engine()).advertisingType() == 0) gameObject().setActive(false);
}

}  // namespace arena
