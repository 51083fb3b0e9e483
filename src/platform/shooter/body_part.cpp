#include "platform/shooter/body_part.h"

#include "platform/core/game_object.h"
#include "platform/shooter/health.h"

namespace arena {

Health* BodyPartHealth::findHealth() {
  if (health) return health.get();
  if (found_) return found_.get();
  found_ = gameObject().getComponentInParent<Health>();
  return found_.get();
}

void BodyPartHealth::hit(const Damage& damage) {
  Health* target = findHealth();
  if (target == nullptr) return;  // a part of nobody: the hit is dropped
  Damage forwarded = damage;
  onHit(forwarded);
  // The hook may have removed the character meanwhile; then nobody receives it.
  if (Health* receiver = findHealth()) receiver->takeDamage(forwarded);
}

}  // namespace arena
