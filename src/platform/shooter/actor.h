#pragma once
// A character's side (team). Characters of the same side never target each other.

#include "platform/core/component.h"

namespace arena {

class Actor : public Component {
 public:
  int side() const { return side_; }
  // The characters on its object are filed under the new side at once, so
  // the next search by side sees it.
  void setSide(int side);

 protected:
  // Tells characters enabled before it was added which side they are on.
  void onCreate() override;

 private:
  int side_ = 0;
};

}  // namespace arena
