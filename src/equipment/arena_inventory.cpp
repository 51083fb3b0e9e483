/*
 * Points a character's weapon slots at children of its in-hand and holster sets. The equipped
 * indices are read at creation; the count of started descriptions then triggers one loadout,
 * random for a bot or equipped for the player. Both walk the same table of categories, so hand and
 * holster always use the same child number.
 */
#include "equipment/arena_inventory.h"

#include <array>
#include <string>

#include "equipment/weapon_sets.h"
#include "platform/core/engine.h"
#include "profile/ownership.h"

namespace arena {

namespace {

// One weapon category of the loadout: its two sets, the player's equipped
// index, its slot on a bot and on the player, and how many of the list's
// first weapons a bot draws from.
struct Row {
  // Member pointers let one constant table serve every inventory; they are applied to this when a
  // loadout is given.
  Ref<GameObject> ArenaInventory::*hand;
  Ref<GameObject> ArenaInventory::*holster;
  std::int32_t ArenaInventory::*equipped;
  int botSlot;
  int playerSlot;
  std::int32_t botChoices;
};

// The knife goes in slot 2 on a bot but slot 3 on the player, whose slot 2 is left untouched here.
constexpr std::array<Row, 3> kRows{{
    {&ArenaInventory::PistolList, &ArenaInventory::PistolSide, &ArenaInventory::PistolAtiva, 0, 0, 11},
    {&ArenaInventory::RifleList, &ArenaInventory::RifleSide, &ArenaInventory::RifleAtiva, 1, 1, 32},
    {&ArenaInventory::KnifeList, &ArenaInventory::KnifeSide, &ArenaInventory::KnifeAtiva, 2, 3, 4},
}};

}  // namespace

void ArenaInventory::onCreate() {
  if (Player) {
    const prefs::Store& store = engine().prefs();
    PistolAtiva = equippedWeaponIndex(store, Category::Pistol);
    RifleAtiva = equippedWeaponIndex(store, Category::Rifle);
    KnifeAtiva = equippedWeaponIndex(store, Category::Knife);
  }
  // The indices are read first, so they are in place for whatever the base class sets going.
  Inventory::onCreate();
}

void ArenaInventory::onDescriptionStarted(std::size_t /*index*/) {
  // The count before this start is compared: successive calls see 0, 1, 2, 3, so a bot acts on the
  // second and the player on the fourth.
  const std::int32_t started = cont;
  cont = saturatingAdd(cont, 1);
  if (started == kBotLoadoutAfter && !Player) {
    giveBotLoadout();
  } else if (started == kPlayerLoadoutAfter && Player) {
    givePlayerLoadout();
  }
}

WeaponDescription& ArenaInventory::slot(int index) {
  // A character with too few descriptions fails here with its path in the message instead of
  // indexing past the end.
  if (index < 0 || static_cast<std::size_t>(index) >= weapons.size()) {
    throw SceneLayoutError("weapon slot " + std::to_string(index) + " beyond the " + std::to_string(weapons.size()) +
                           " descriptions of \"" + gameObject().path() + "\"");
  }
  return weapons[static_cast<std::size_t>(index)];
}

void ArenaInventory::giveBotLoadout() {
  for (const Row& row : kRows) {
    // One draw serves both sets, so each needs at least botChoices children, in the same order.
    const std::int32_t drawn = engine().random().range(0, row.botChoices);
    WeaponDescription& d = slot(row.botSlot);
    d.rightHandItem = (this->*row.hand)->child(drawn);
    GameObject& holstered = (this->*row.holster)->child(drawn);
    d.rightHandHolsterItem = holstered;
    holstered.setActive(true);
  }
}

void ArenaInventory::givePlayerLoadout() {
  for (const Row& row : kRows) {
    WeaponDescription& d = slot(row.playerSlot);
    const std::int32_t equipped = this->*row.equipped;
    // The chosen in-hand weapon keeps its visibility: the layer shows it when held.
    GameObject& hand = (this->*row.hand).require();
    // If the equipped index matches no child, all of them are hidden and the slot keeps the item
    // it had.
    for (std::size_t i = 0; i < hand.childCount(); ++i) {
      GameObject& weapon = hand.child(i);
      if (weapon.siblingIndex() == equipped) {
        d.rightHandItem = weapon;
      } else {
        weapon.setActive(false);
      }
    }
    GameObject& holster = (this->*row.holster).require();
    for (std::size_t i = 0; i < holster.childCount(); ++i) {
      GameObject& weapon = holster.child(i);
      if (weapon.siblingIndex() == equipped) {
        // Unlike the in-hand weapon, the holstered one is shown explicitly.
        weapon.setActive(true);
        d.rightHandHolsterItem = weapon;
      } else {
        weapon.setActive(false);
      }
    }
  }
}

}  // namespace arena
