#pragma once
// A character's side (team). Characters of the same side never target each other.

#include "platform/core/component.h"

namespace arena {

class Actor : public Component {
 public:
  int side = 0;
};

}  // namespace arena
