/*
 * Sets a timer at its start that deactivates its own object.
 */
#include "lobby/loading_enable.h"

#include "platform/core/game_object.h"

namespace arena {

void loadingEnable::onStart() { invoke(&loadingEnable::dispear, kShownSeconds); }

void loadingEnable::dispear() { gameObject().setActive(false); }

}  // namespace arena
