#pragma once
// A character's side (team). Characters of the same side never target each other.

#include "platform/core/component.h"

namespace arena {

class Actor : public Component {
 public:
  int side = 0;

 protected:
  // Tells characters enabled before it was added which side they are on.
  void onCreate() override;
};

}  // namespace arena
