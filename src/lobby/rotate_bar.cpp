/*
 * Scales each turn by frame time, so speed ignores frame rate.
 */
#include "lobby/rotate_bar.h"

#include "platform/core/engine.h"

namespace arena {

void RotateBar::onFrame() { transform().rotateLocal({0, 0, speed * engine().time().deltaTime()}); }

}  // namespace arena
