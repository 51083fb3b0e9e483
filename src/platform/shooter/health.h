#pragma once
// A character's health. Damage that takes it to zero runs the character's
// death operation with the name of the hit's sender.

#include "platform/core/component.h"
#include "platform/shooter/damage.h"

namespace arena {

class Health : public Component {
 public:
  float maxHealth = 100;
  float current = 100;

  void takeDamage(const Damage& damage);
  float fraction() const { return maxHealth > 0 ? current / maxHealth : 0; }

 protected:
  void onCreate() override { current = maxHealth; }
};

}  // namespace arena
