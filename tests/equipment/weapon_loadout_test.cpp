// Weapon loadout: the holster sets of a character model, and the inventory
// start-up that gives bots random weapons and the player the equipped ones.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "equipment/arena_inventory.h"
#include "equipment/weapons_controller.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Checks how stored weapon indices, or random draws for bots, become visible models and filled
// weapon slots. The model and character helpers build a host that is still inactive, with sets of
// numbered weapon objects. A test then prepares the store and activates the host, which makes the
// component choose its weapons. The results are read back as positions of active children and as
// the parents or addresses of the objects in the slots. Activation must come last, because the
// components read the store and their sets at that point.
class LoadoutTest : public testing::EngineTest {
 protected:
  static constexpr std::array<int, 3> kListSizes{12, 33, 5};  // pistols, rifles, knives

  // Child i is created i-th, so a stored index is also a child position. The flag applies to the
  // children; the set object itself is not switched off.
  GameObject& set(GameObject& parent, std::string name, int count, bool shown) {
    GameObject& s = make(std::move(name), &parent);
    for (int i = 0; i < count; ++i) make("W" + std::to_string(i), &s).setActive(shown);
    return s;
  }
  static std::vector<int> shownPositions(const Ref<GameObject>& s) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < s->childCount(); ++i) {
      if (s->child(i).activeSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }

  // The host is handed back so that the caller can activate it once the store is ready. Pistols
  // and knives start visible and rifles hidden, so a correct result needs the component both to
  // hide and to show objects.
  WeaponsController& model(GameObject*& host) {
    host = &make("Model");
    host->setActive(false);
    WeaponsController& w = host->addComponent<WeaponsController>();
    w.PistolSide = set(*host, "PistolSide", kListSizes[0], true);
    w.RifleSide = set(*host, "RifleSide", kListSizes[1], false);
    w.KnifeSide = set(*host, "KnifeSide", kListSizes[2], true);
    return w;
  }

  // A character with its six sets (holsters hidden, hands as given) and
  // `descriptions` weapon slots holding the template's own objects.
  ArenaInventory& character(bool player, int descriptions, bool handsShown = true) {
    GameObject& root = make(player ? "Player" : "Bot");
    // Stays inactive until go is called, so a test can still change the sets or slots before the
    // inventory starts.
    root.setActive(false);
    ArenaInventory& inv = root.addComponent<ArenaInventory>();
    inv.Player = player;
    inv.PistolList = set(root, "PistolList", kListSizes[0], handsShown);
    inv.PistolSide = set(root, "PistolSide", kListSizes[0], false);
    inv.RifleList = set(root, "RifleList", kListSizes[1], handsShown);
    inv.RifleSide = set(root, "RifleSide", kListSizes[1], false);
    inv.KnifeList = set(root, "KnifeList", kListSizes[2], handsShown);
    inv.KnifeSide = set(root, "KnifeSide", kListSizes[2], false);
    GameObject& own = make("TemplateWeapons", &root);
    for (int i = 0; i < descriptions; ++i) {
      inv.weapons.push_back({"Slot" + std::to_string(i), make("Hand" + std::to_string(i), &own),
                             make("Holster" + std::to_string(i), &own), nullptr});
    }
    return inv;
  }
  static void go(ArenaInventory& inv) { inv.gameObject().setActive(true); }
  // Template objects are children of TemplateWeapons, so the parent of the hand object tells
  // whether the slot was given a weapon from the lists.
  static bool keepsTemplate(const WeaponDescription& d) {
    return d.rightHandItem->parent()->name() == "TemplateWeapons";
  }
};

TEST_F(LoadoutTest, TheModelShowsTheEquippedWeaponOfEachHolsterSet) {
  struct Case {
    const char* what;
    int pistol, rifle, knife;  // stored indices; -1 for no key
    std::vector<int> pistols, rifles, knives;
  };
  // A row with -1 leaves the key out, and the first weapon shows. Index 12 is one past the last
  // pistol, at position 11, so that set shows nothing while the other two still follow their own
  // keys.
  const Case cases[] = {
      {"nothing stored", -1, -1, -1, {0}, {0}, {0}},
      {"RIFLEATIVA 2", -1, 2, -1, {0}, {2}, {0}},
      {"every category", 11, 32, 4, {11}, {32}, {4}},
      {"an index beyond the set", 12, 0, 0, {}, {0}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().deleteAll();
    if (c.pistol >= 0) store().setInt("PISTOLATIVA", c.pistol);
    if (c.rifle >= 0) store().setInt("RIFLEATIVA", c.rifle);
    if (c.knife >= 0) store().setInt("KNIFEATIVA", c.knife);
    GameObject* host = nullptr;
    WeaponsController& w = model(host);
    host->setActive(true);
    EXPECT_EQ(shownPositions(w.PistolSide), c.pistols);
    EXPECT_EQ(shownPositions(w.RifleSide), c.rifles);
    EXPECT_EQ(shownPositions(w.KnifeSide), c.knives);
    // With no key, max(-1, 0) gives 0. The out-of-range 12 is kept in the field as it was stored,
    // although no pistol shows for it.
    EXPECT_EQ(w.PistolAtiva, std::max(c.pistol, 0));
    EXPECT_TRUE(store().entries().size() <= 3U);  // reading writes nothing
  }
  EXPECT_TRUE(errors().empty());
}

TEST_F(LoadoutTest, TheModelFollowsTheStoreAtActivationAndStopsAtAMissingSet) {
  GameObject* host = nullptr;
  WeaponsController& w = model(host);
  host->setActive(true);
  store().setInt("KNIFEATIVA", 3);
  // The store changed after activation, so the old knife still shows until the host is activated
  // again.
  EXPECT_EQ(shownPositions(w.KnifeSide), (std::vector<int>{0}));
  host->setActive(false);
  // Takes away the middle set. The activation then fails between pistols and knives, so the knives
  // keep their old state.
  w.RifleSide.reset();
  host->setActive(true);
  EXPECT_EQ(errors().size(), 1U);
  EXPECT_EQ(shownPositions(w.KnifeSide), (std::vector<int>{0}));  // stopped at the rifles
  // The new index is in the field although the knife set was never reached, so the stored indices
  // are read before the sets are worked through.
  EXPECT_EQ(w.KnifeAtiva, 3);
}

TEST_F(LoadoutTest, ABotDrawsMatchingWeaponsFromAllButTheLastOfEachList) {
  store().setInt("PISTOLATIVA", 5);  // a bot never reads the player's choice
  std::array<int, 3> highest{};
  // The final check needs the highest allowed index of each list to turn up. The rifles have the
  // most candidates, 32, so with an even choice 300 bots draw each of them about nine times.
  for (int bot = 0; bot < 300; ++bot) {
    ArenaInventory& inv = character(false, 3);
    go(inv);
    ASSERT_TRUE(errors().empty());
    EXPECT_EQ(inv.cont, 3);
    EXPECT_EQ(inv.PistolAtiva, 0);
    // Listed in the order of a bot's slots: pistol 0, rifle 1, knife 2. The player's knife goes
    // into slot 3 instead.
    const std::array<Ref<GameObject>, 3> hands{inv.PistolList, inv.RifleList, inv.KnifeList};
    const std::array<Ref<GameObject>, 3> holsters{inv.PistolSide, inv.RifleSide, inv.KnifeSide};
    for (std::size_t slot = 0; slot < 3; ++slot) {
      const WeaponDescription& d = inv.weapons[slot];
      ASSERT_EQ(d.rightHandItem->parent(), hands[slot].get());
      ASSERT_EQ(d.rightHandHolsterItem->parent(), holsters[slot].get());
      const int drawn = d.rightHandItem->siblingIndex();
      // The hand and the holster must hold the same weapon, so both objects sit at the same
      // position in their sets.
      EXPECT_EQ(d.rightHandHolsterItem->siblingIndex(), drawn);
      EXPECT_EQ(shownPositions(holsters[slot]), (std::vector<int>{drawn}));
      // The last entry is never drawn: of 12 pistols, positions 0 to 10 are allowed.
      EXPECT_LT(drawn, kListSizes[slot] - 1);
      highest[slot] = std::max(highest[slot], drawn);
    }
    // The layer started the knife slot after the hook had chosen its knife.
    EXPECT_FALSE(inv.weapons[2].rightHandItem->activeSelf());
    inv.gameObject().setActive(false);
  }
  // Each value is the list size minus two, 12 - 2 = 10 for the pistols, which shows that
  // everything up to the excluded last entry can be reached.
  EXPECT_EQ(highest, (std::array<int, 3>{10, 31, 3}));
}

TEST_F(LoadoutTest, ThePlayerGetsTheEquippedWeaponsAndTheRestOfTheSetsHide) {
  store().setInt("PISTOLATIVA", 3);
  store().setInt("RIFLEATIVA", 0);
  store().setInt("KNIFEATIVA", 1);
  // Four descriptions are needed, because the player's knife belongs in the slot with index 3.
  ArenaInventory& inv = character(true, 4);
  // Hidden beforehand to show that the start-up hides the other hand weapons but does not switch
  // the chosen one on. That is why the pistol list shows nothing at the end, while the rifle and
  // knife lists show their chosen positions.
  inv.PistolList->child(3).setActive(false);  // the chosen in-hand objects keep their visibility
  // Remembered before activation, to prove that slot 2 still refers to the very same object
  // afterwards.
  GameObject& slot2Hand = *inv.weapons[2].rightHandItem;
  go(inv);

  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(inv.PistolAtiva, 3);
  EXPECT_EQ(inv.RifleAtiva, 0);
  EXPECT_EQ(inv.KnifeAtiva, 1);
  EXPECT_EQ(inv.weapons[0].rightHandItem.get(), &inv.PistolList->child(3));
  EXPECT_EQ(inv.weapons[0].rightHandHolsterItem.get(), &inv.PistolSide->child(3));
  EXPECT_EQ(inv.weapons[1].rightHandItem.get(), &inv.RifleList->child(0));
  EXPECT_EQ(inv.weapons[1].rightHandHolsterItem.get(), &inv.RifleSide->child(0));
  EXPECT_EQ(inv.weapons[3].rightHandItem.get(), &inv.KnifeList->child(1));
  EXPECT_EQ(inv.weapons[3].rightHandHolsterItem.get(), &inv.KnifeSide->child(1));
  EXPECT_EQ(inv.weapons[2].rightHandItem.get(), &slot2Hand);  // not the hook's slot

  EXPECT_EQ(shownPositions(inv.PistolSide), (std::vector<int>{3}));
  EXPECT_EQ(shownPositions(inv.RifleSide), (std::vector<int>{0}));
  EXPECT_EQ(shownPositions(inv.KnifeSide), (std::vector<int>{1}));
  EXPECT_EQ(shownPositions(inv.PistolList), (std::vector<int>{}));
  EXPECT_EQ(shownPositions(inv.RifleList), (std::vector<int>{0}));
  EXPECT_EQ(shownPositions(inv.KnifeList), (std::vector<int>{1}));
}

TEST_F(LoadoutTest, TemplatesTooShortForTheHookKeepTheirOwnWeapons) {
  struct Case {
    const char* what;
    bool player;
    int descriptions;
    std::size_t errors;
  };
  // The limits differ by role. A player with three slots and a bot with one are left alone without
  // an error, while a bot with two gets past the check and fails only at the third slot.
  const Case cases[] = {
      {"a player with three descriptions", true, 3, 0},
      {"a bot with one description", false, 1, 0},
      {"a bot with two descriptions stops at the knife slot", false, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Errors of the previous case would otherwise be counted in this one.
    clearLog();
    ArenaInventory& inv = character(c.player, c.descriptions, false);
    go(inv);
    EXPECT_EQ(errors().size(), c.errors);
    EXPECT_EQ(inv.cont, c.descriptions);
    if (c.errors == 0) {
      for (const WeaponDescription& d : inv.weapons) EXPECT_TRUE(keepsTemplate(d));
      // The holsters were built hidden and stay so, which means no weapon was chosen at all.
      EXPECT_TRUE(shownPositions(inv.PistolSide).empty());
    } else {
      // The first two slots were already filled when the knife slot failed, and they are not put
      // back.
      EXPECT_FALSE(keepsTemplate(inv.weapons[0]));
      EXPECT_FALSE(keepsTemplate(inv.weapons[1]));
    }
    inv.gameObject().setActive(false);
  }
}

}  // namespace
}  // namespace arena
