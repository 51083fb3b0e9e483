/*
 * Chooses a carousel's starting element from its place in the scene: the parent's name gives the
 * key prefix, the sibling position gives the slot, and the key names the stored index. Reordering
 * siblings therefore changes which key is read.
 */
#include "shop/arena_carousel.h"

#include "platform/core/engine.h"
#include "profile/ownership.h"

namespace arena {

bool ArenaCarousel::parentNamed(std::string_view name) const {
  const GameObject* parent = gameObject().parent();
  return parent != nullptr && parent->name() == name;
}

// Sibling index 4 is slot 0; index 2 gives slot -2.
void ArenaCarousel::readSlot() { IndexAt = gameObject().siblingIndex() - kFirstSlotPosition; }

std::string ArenaCarousel::startKey() const { return (Weapon ? "W" : "ID") + decimal(IndexAt); }

void ArenaCarousel::onEnable() {
  Weapon = parentNamed(kWeaponsParent);
  // Sampled before the base activation, which may change the motion state.
  const bool moving = gliding() || scrolling();
  Carousel::onEnable();
  // A carousel still on the move skips its start rule but still learns its slot.
  if (moving) readSlot();
}

void ArenaCarousel::onStartSelection() {
  readSlot();
  const prefs::Store& store = engine().prefs();
  const std::string key = startKey();
  select(store.hasKey(key) ? store.getInt(key) : 0);
  // Room and cosmetic carousels share the "ID" prefix, so a stored cosmetic index could otherwise
  // pick the room.
  if (!Weapon && parentNamed(kRoomsParent)) select(0);
  scrollToSelected();
}

}  // namespace arena
