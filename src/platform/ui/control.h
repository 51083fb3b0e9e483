#pragma once
// Shared core of the widgets the player operates. The player's path into a
// control (press, drag, click, type) goes through acceptsInput(); the game's
// own setters do not, since game code fills in hidden panels too.

#include "platform/ui/widget.h"

namespace arena {

class Control : public Widget {
 public:
  bool interactable = true;

  bool acceptsInput() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace arena
