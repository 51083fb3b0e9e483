#include "platform/shooter/actor.h"

#include "platform/core/game_object.h"
#include "platform/shooter/character.h"

namespace arena {

void Actor::onCreate() {
  // Components are never taken off an object, so a character that found no
  // Actor when it was enabled has this one as its first.
  for (Character* c : gameObject().getComponents<Character>()) {
    if (c->actor_ == nullptr) c->actor_ = this;
  }
}

}  // namespace arena
