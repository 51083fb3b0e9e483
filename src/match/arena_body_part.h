#pragma once
// The game's body-part hit rule: the damage scale applies twice, a number
// over 500 is shown as "500" and then only the once-scaled damage lands, and
// every hit shows its number over the part.

#include "platform/shooter/body_part.h"

namespace arena {

class ArenaBodyPart : public BodyPartHealth {
 public:
  static constexpr float kShownCap = 500.0F;

 protected:
  void onHit(Damage& damage) override;
};

}  // namespace arena
