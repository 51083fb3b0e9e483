#pragma once
// A loading spinner: turns its object about its own depth axis.

#include "platform/core/component.h"

namespace arena {

class RotateBar : public Component {
 public:
  float speed = 3;  // degrees per second

 protected:
  void onFrame() override;
};

}  // namespace arena
