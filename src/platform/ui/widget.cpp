/*
 * Searches the hierarchy at each call, so no cached canvas can go stale.
 */
#include "platform/ui/widget.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace arena {

Canvas* Widget::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

}  // namespace arena
