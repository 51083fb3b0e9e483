#include "platform/shooter/actor.h"

#include "platform/core/game_object.h"
#include "platform/shooter/character.h"

namespace arena {

void Actor::setSide(int side) {
  if (side == side_) return;
  side_ = side;
  // A spawn sets its bot's side: no list is made for it.
  const GameObject& o = gameObject();
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    auto* c = dynamic_cast<Character*>(&o.component(i));
    if (c != nullptr && c->actor_ == this) c->sideChanged();
  }
}

void Actor::onCreate() {
  // Components are never taken off an object, so a character that found no
  // Actor when it was enabled has this one as its first.
  const GameObject& self = gameObject();
  for (std::size_t i = 0; i < self.componentCount(); ++i) {
    auto* c = dynamic_cast<Character*>(&self.component(i));
    if (c != nullptr && c->actor_ == nullptr) {
      c->actor_ = this;
      c->sideChanged();
    }
  }
}

}  // namespace arena
