#include "scenes/lobby_show_for_clip.h"

#include "platform/core/game_object.h"
#include "platform/ui/animator.h"

namespace arena {

void ShowForClip::onFrame() {
  if (gameObject().requireComponent<Animator>().isPlaying()) return;
  // Read before hiding: the target may be unset or gone, which is no error.
  GameObject* next = thenShow.get();
  gameObject().setActive(false);
  if (next != nullptr) next->setActive(true);
}

}  // namespace arena
