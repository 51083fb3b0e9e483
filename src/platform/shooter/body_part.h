#pragma once
// A part of a character's body that shots can hit. It scales the hit by the
// part's damage scale and forwards it to the health of the character the
// part belongs to. The game may replace the scaling through the hit hook.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/shooter/damage.h"

namespace arena {

class Health;

class BodyPartHealth : public Component {
 public:
  float damageScale = 1;
  Ref<Health> health;  // set in the scene, or found on the first hit

  // Processes one hit on this part.
  void hit(const Damage& damage);
  // The character's health: the one set on the part, else the one found
  // before, else the first on this object or its ancestors. Null if none.
  Health* findHealth();

 protected:
  // Decides the damage forwarded; the default applies the damage scale.
  virtual void onHit(Damage& damage) { damage.amount *= damageScale; }

 private:
  Ref<Health> found_;
};

}  // namespace arena
