/*
 * Settles which weapons a simulated player has and writes them into a profile. resolveKit turns a
 * command-line kit into item indices for one room, and ownKit then stores those as owned and
 * equipped. The indices must be valid by then, as ownKit doesn't check them.
 */
#include "app/simulate_kit.h"

#include <span>

#include "app/options.h"
#include "platform/prefs/store.h"
#include "profile/item_category.h"
#include "profile/keys.h"
#include "scenes/catalogue.h"

namespace arena::app {
namespace {

// The dearest item priced within the budget (lists are in price order).
int dearestWithin(std::span<const catalogue::WeaponItem> items, int budget) {
  // Item 0 is the answer when nothing else fits, even if it costs more than the budget. With
  // prices 0, 500 and 900 and a budget of 600 the result is 1; on equal prices the later item
  // wins.
  int best = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].price <= budget && items[i].price >= items[static_cast<std::size_t>(best)].price) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

void checkIndex(const char* list, int index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) >= size) {
    throw UsageError(std::string("--kit ") + list + "=" + std::to_string(index) + " is beyond the " +
                     std::to_string(size) + " " + list + "s");
  }
}

}  // namespace

std::string Kit::label() const {
  std::string text = "p";  // appended: GCC 12 at -O3 warns falsely on "p" + a temporary
  text += std::to_string(pistol) + "-r" + std::to_string(rifle) + "-k" + std::to_string(knife);
  if (hand == Hand::Pistol) text += ":pistol";
  if (hand == Hand::Knife) text += ":knife";
  return text;
}

// Slots count from 0 here, so the player's slots 1, 2 and 4 are 0, 1 and 3.
int Kit::handSlot() const {
  switch (hand) {
    case Hand::Pistol:
      return 0;
    case Hand::Knife:
      return 3;
    case Hand::Rifle:
      break;
  }
  return 1;
}

int entryBudget(int room) { return 2 * catalogue::rooms()[static_cast<std::size_t>(room)].entryFee; }

Kit resolveKit(const KitSpec& spec, int room) {
  Kit kit;
  kit.hand = spec.hand;
  switch (spec.kind) {
    case KitSpec::Kind::Starter:
      break;
    case KitSpec::Kind::Best:
      // The lists are in price order, so the last item is the dearest.
      kit.pistol = static_cast<int>(catalogue::pistols().size()) - 1;
      kit.rifle = static_cast<int>(catalogue::rifles().size()) - 1;
      kit.knife = static_cast<int>(catalogue::knives().size()) - 1;
      break;
    case KitSpec::Kind::Entry: {
      const int budget = entryBudget(room);
      kit.pistol = dearestWithin(catalogue::pistols(), budget);
      kit.rifle = dearestWithin(catalogue::rifles(), budget);
      kit.knife = dearestWithin(catalogue::knives(), budget);
      break;
    }
    case KitSpec::Kind::Fixed:
      // All three indices are checked, whichever weapon is in hand, because ownKit marks all three
      // as owned.
      checkIndex("pistol", spec.pistol, catalogue::pistols().size());
      checkIndex("rifle", spec.rifle, catalogue::rifles().size());
      checkIndex("knife", spec.knife, catalogue::knives().size());
      kit.pistol = spec.pistol;
      kit.rifle = spec.rifle;
      kit.knife = spec.knife;
      break;
  }
  return kit;
}

void ownKit(prefs::Store& store, const Kit& kit, int coins) {
  // Every category is reset first, so those the kit doesn't cover hold their defaults whatever the
  // store held before.
  for (const CategoryInfo& c : kCategories) store.setString(c.ownershipKey, c.defaultOwnership);
  const auto own = [&store](Category category, int index) {
    const CategoryInfo& c = info(category);
    std::string flags(c.defaultOwnership);
    // Ownership is a string with one character per item, '1' for owned. Setting one on top of the
    // defaults keeps the free items: "100" with index 2 becomes "101".
    flags[static_cast<std::size_t>(index)] = '1';
    store.setString(c.ownershipKey, flags);
    store.setInt(c.equippedKey, index);
  };
  own(Category::Pistol, kit.pistol);
  own(Category::Rifle, kit.rifle);
  own(Category::Knife, kit.knife);
  store.setInt(keys::kCoins, coins);
  store.setInt(keys::kXp, 0);
  store.setInt(keys::kLevel, 1);
}

}  // namespace arena::app
