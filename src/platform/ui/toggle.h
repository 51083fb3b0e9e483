#pragma once
// An on/off switch.

#include "platform/ui/control.h"
#include "platform/ui/event.h"

namespace arena {

class Toggle : public Control {
 public:
  Event<bool> onChange;

  bool isOn() const { return isOn_; }
  // Calls the listeners with the new state when it changed.
  void setIsOn(bool on);
  // The player flipping it: nothing happens unless acceptsInput().
  void click();

 private:
  bool isOn_ = false;
};

}  // namespace arena
