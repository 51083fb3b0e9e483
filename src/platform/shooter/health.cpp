/*
 * Lowers health by a hit's amount, stopping at zero, where the owning character dies; hits on a
 * character already dead change nothing.
 */
#include "platform/shooter/health.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/shooter/character.h"

namespace arena {

void Health::takeDamage(const Damage& damage) {
  Character* character = gameObject().getComponentInParent<Character>();
  if (character != nullptr && !character->alive) return;
  current = std::max(0.0F, current - damage.amount);
  if (current <= 0 && character != nullptr) character->die(damage.sender);
}

}  // namespace arena
