#pragma once
// A push button.

#include "platform/ui/control.h"
#include "platform/ui/event.h"

namespace arena {

class Button : public Control {
 public:
  Event<> onClick;

  // The player pressing it: nothing happens unless acceptsInput().
  void press() {
    if (acceptsInput()) onClick.invoke(*this, "onClick");
  }
};

}  // namespace arena
