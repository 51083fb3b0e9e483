/*
 * Stores the state before notifying, so a listener setting the same value again causes no
 * recursion.
 */
#include "platform/ui/toggle.h"

namespace arena {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onChange.invoke(*this, "onChange", on);
}

void Toggle::click() {
  if (acceptsInput()) setIsOn(!isOn_);
}

}  // namespace arena
