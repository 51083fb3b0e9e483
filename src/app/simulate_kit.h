#pragma once
// The weapons a simulated player owns and holds: a kit named on the command
// line, put together for one room.

#include <string>

#include "app/simulate_args.h"

namespace arena::prefs {
class Store;
}

namespace arena::app {

struct Kit {
  int pistol = 0;  // item indices in the shop lists
  int rifle = 0;
  int knife = 0;
  Hand hand = Hand::Rifle;
  // "p2-r5-k1", with ":pistol" or ":knife" when that is the weapon in hand.
  std::string label() const;
  int handSlot() const;  // the player's inventory slot for the hand
};

// The coins a climbing player has had by the time they can first pay the
// room: the reserve they keep is the fee again, so twice the fee.
int entryBudget(int room);
// Throws UsageError for an index beyond its list.
Kit resolveKit(const KitSpec& spec, int room);
// A profile as the game leaves it after its first start, owning the kit and
// holding the coins.
void ownKit(prefs::Store& store, const Kit& kit, int coins);

}  // namespace arena::app
