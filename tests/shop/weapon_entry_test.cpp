// Weapon shop entries: texts and panels, buying with coins, equipping and
// the save rule, the equipped markers of each list, scene-layout errors.

#include <algorithm>

#include "platform/ui/binding.h"
#include "platform/ui/button.h"
#include "shop/weapon_shops.h"
#include "shop_fixture.h"

namespace arena {
namespace {

using testing::ShopTest;

// Takes weapon entries through activation, Buy and Use, and checks the result in the panels, the
// store, the profile and the log. Buy either opens the no-money panel, charges and equips, or just
// equips a weapon that is already owned. Equipping writes the active weapon and the carousel
// index, then saves online or offline depending on login and network. Activation picks the panels
// from the ownership flags, so what a test wants shown must be set before its list becomes active.
class WeaponEntryTest : public ShopTest {
 protected:
  template <class E>
  std::vector<E*> shownList(std::size_t count) {
    GameObject& l = list("List");
    std::vector<E*> made = entries<E>(l, count);
    // Activation comes after all entries are wired, because it writes into their panels. Tests
    // that change a name or price first build the list themselves instead of using this helper.
    l.setActive(true);
    return made;
  }
  // Every online save logs "SETADO"; the offline ones log nothing.
  std::size_t onlineSaves() const {
    // Whole lines are counted, and those since the last clearLog(), so a test that measures a
    // single call clears the log just before it.
    return static_cast<std::size_t>(std::count(logLines().begin(), logLines().end(), "SETADO"));
  }
};

TEST_F(WeaponEntryTest, ActivationFillsTheTextsAndShowsBuyOrUseByOwnership) {
  profile->Pistols.set(2, true);  // a new profile owns pistol 0 only
  GameObject& l = list("Pistols");
  const auto pistols = entries<ShopPistols>(l, 3);
  pistols[1]->SkinName = "Viper";
  pistols[1]->Valor = 1250;
  l.setActive(true);

  const ShopPistols& e = *pistols[1];
  EXPECT_EQ(textAt(e.PanelUse, 2, 2), "Viper");
  EXPECT_EQ(textAt(e.panelConfirm, 3, 0), "Viper");
  EXPECT_EQ(textAt(e.panelConfirm, 2, 0), "1250");
  EXPECT_EQ(textAt(e.PanelBuy, 0, 3), "1250");
  EXPECT_EQ(textAt(e.PanelBuy, 1, 2), "Viper");
  EXPECT_EQ(e.PC.get(), profile);
  // The owned pistols 0 and 2 lie on both sides of the unowned 1, which shows that each entry
  // reads the flag at its own index.
  for (int i : {0, 2}) {
    EXPECT_TRUE(shown(pistols[static_cast<std::size_t>(i)]->PanelUse)) << i;
    EXPECT_FALSE(shown(pistols[static_cast<std::size_t>(i)]->PanelBuy)) << i;
  }
  EXPECT_FALSE(shown(e.PanelUse));
  EXPECT_TRUE(shown(e.PanelBuy));
  EXPECT_TRUE(errors().empty());
}

TEST_F(WeaponEntryTest, BuyingWithExactlyThePriceEquipsThenChargesAndSavesOfflineLast) {
  engine.device().setReachability(Reachability::LocalArea);  // the equip's own last save is online
  const auto rifles = shownList<ShopRifles>(4);
  ShopRifles& e = *rifles[3];
  // Rifle 3 costs 100 + 10 * 3 = 130, and the balance is set to exactly that, so the price check
  // must accept equality and leave 0.
  store().setInt("COINS", e.Valor);
  // The balance is held both in the store and as text in the profile. The purchase has to charge
  // both, so both start at the price.
  profile->coinString = std::to_string(e.Valor);
  e.panelConfirm->setActive(true);

  e.Buy();

  EXPECT_EQ(store().getInt("COINS"), 0);
  EXPECT_EQ(e.AtualCoins, 0);
  EXPECT_EQ(profile->coinString, "0");
  EXPECT_TRUE(profile->Rifles.at(3));
  // One digit per rifle: rifle 0 was owned from the start and rifle 3 has just been bought, which
  // gives 1001.
  EXPECT_EQ(store().getString("RIFLEDATA").substr(0, 4), "1001");
  EXPECT_EQ(store().getInt("RIFLEATIVA"), 3);
  EXPECT_EQ(store().getInt("W1"), 3);
  EXPECT_EQ(profile->RifleAtiva, "3");
  EXPECT_EQ(store().getInt("SAVENONET"), 1);  // the purchase's offline save came after the online one
  // The equip's online save logged the balance before the charge.
  EXPECT_EQ(onlineSaves(), 1U);
  // The logged number is the full price, so the online save ran while the coins were still there.
  // Charging before equipping would have logged 0.
  EXPECT_TRUE(logged(std::to_string(e.Valor)));
  EXPECT_FALSE(shown(e.panelConfirm));
  EXPECT_TRUE(shown(e.PanelUse));
  EXPECT_FALSE(shown(e.PanelBuy));
  EXPECT_FALSE(shown(e.PanelNomoney));
}

TEST_F(WeaponEntryTest, OneCoinShortOpensTheNoMoneyPanelWithThePriceAndChangesNothing) {
  const auto knives = shownList<ShopKnifes>(3);
  ShopKnifes& e = *knives[2];
  // The knife costs 120 and the store holds 119, the closest balance that must be refused.
  store().setInt("COINS", e.Valor - 1);
  e.panelConfirm->setActive(true);
  // The copy is taken after the test's own writes. Comparing the whole store later shows that the
  // refused purchase changed no coins, flags, equipped weapon or save mark.
  const auto before = store().entries();

  e.Buy();

  EXPECT_TRUE(shown(e.PanelNomoney));
  EXPECT_EQ(e.PanelNomoney->requireComponent<NomoneyPanel>().Valor->text(), std::to_string(e.Valor));
  EXPECT_TRUE(shown(e.panelConfirm));
  EXPECT_FALSE(profile->Knifes.at(2));
  EXPECT_EQ(store().entries(), before);
  EXPECT_FALSE(shown(e.ChangeNotification));
}

TEST_F(WeaponEntryTest, BuyingAWeaponAlreadyOwnedEquipsItWithoutCharging) {
  const auto pistols = shownList<ShopPistols>(3);
  // The flag is set after activation, so the entry still shows its buy panel. Buy has to look at
  // the flag again when it is called.
  profile->Pistols.set(2, true);
  // 500 would cover the price of 120, so a wrong purchase would show up as a balance of 380.
  store().setInt("COINS", 500);
  profile->coinString = "500";

  pistols[2]->Buy();

  EXPECT_EQ(store().getInt("COINS"), 500);
  EXPECT_EQ(profile->coinString, "500");
  // A purchase stores the remaining coins in this field, as the exact-price test shows; the
  // untouched 0 means that branch did not run.
  EXPECT_EQ(pistols[2]->AtualCoins, 0);  // no purchase was made
  EXPECT_EQ(store().getInt("PISTOLATIVA"), 2);
  EXPECT_EQ(store().getInt("W0"), 2);
  EXPECT_EQ(store().getInt("SAVENONET"), 1);
}

TEST_F(WeaponEntryTest, UseSavesOfflineFirstUnlessLoggedInThenByReachability) {
  struct Case {
    bool loggedIn;
    Reachability network;
    std::size_t onlineSaves;
    bool offlineSaveRan;  // only the offline path writes the experience
    int pendingSync;
  };
  // An offline save sets the pending mark to 1 and an online save clears it. In the first row both
  // run, offline first, so the mark ends at 0. The store is not emptied between rows, so the third
  // row starts with the 1 left by the second and shows the online save clearing it.
  const Case cases[] = {
      {false, Reachability::CarrierData, 1, true, 0},
      {false, Reachability::NotReachable, 0, true, 1},
      {true, Reachability::LocalArea, 1, false, 0},
      {true, Reachability::NotReachable, 0, true, 1},
  };
  const auto knives = shownList<ShopKnifes>(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "logged in " << c.loggedIn << ", network " << static_cast<int>(c.network));
    profile->Loggedin = c.loggedIn;
    engine.device().setReachability(c.network);
    profile->XP = 42;
    // The profile holds 42 and the store 5, so the stored value tells whether the offline path
    // ran. Both are reset for each case because an offline save overwrites the 5.
    store().setInt("XP", 5);
    clearLog();

    knives[1]->Use();

    EXPECT_EQ(onlineSaves(), c.onlineSaves);
    EXPECT_EQ(store().getInt("XP"), c.offlineSaveRan ? 42 : 5);
    EXPECT_EQ(store().getInt("SAVENONET"), c.pendingSync);
    EXPECT_EQ(store().getInt("KNIFEATIVA"), 1);
    EXPECT_EQ(store().getInt("W2"), 1);
    EXPECT_EQ(profile->KnifeAtiva, "1");
  }
}

TEST_F(WeaponEntryTest, EveryUseStartsTheChangeNoticeOver) {
  const auto pistols = shownList<ShopPistols>(2);
  const Animator& animator = *pistols[0]->ChangeNotification->getComponent<Animator>();
  pistols[0]->Use();
  EXPECT_TRUE(shown(pistols[0]->ChangeNotification));
  // Twelve frames of 16,667 microseconds make about 0.2 s, well inside the 0.5 s clip, so the
  // notice is still playing when Use is called again.
  advance(0.2);
  ASSERT_GT(animator.elapsed(), 0.1F);
  pistols[0]->Use();  // the notice is still up
  EXPECT_TRUE(animator.isPlaying());
  // No frame has run since the second Use, so a restarted animation reads exactly 0.
  EXPECT_EQ(animator.elapsed(), 0.0F);
}

TEST_F(WeaponEntryTest, APistolEquipShowsOnEveryPistolEntryAtTheNextFrame) {
  store().deleteKey("PISTOLATIVA");  // nothing stored reads as pistol 0
  const auto pistols = shownList<ShopPistols>(3);
  // Pistol markers are set by the frame, unlike those of the rifles below, which are set at
  // activation.
  frames(1);
  EXPECT_TRUE(inUse(*pistols[0]));
  EXPECT_TRUE(offeredForUse(*pistols[1]));
  EXPECT_TRUE(offeredForUse(*pistols[2]));

  pistols[2]->Use();
  EXPECT_TRUE(inUse(*pistols[0]));  // not before the next frame
  frames(1);
  EXPECT_TRUE(offeredForUse(*pistols[0]));
  EXPECT_TRUE(offeredForUse(*pistols[1]));
  EXPECT_TRUE(inUse(*pistols[2]));
}

TEST_F(WeaponEntryTest, ARifleEquipShowsOnTheRifleEntriesAtTheirNextActivation) {
  GameObject& l = list("Rifles");
  const auto rifles = entries<ShopRifles>(l, 2);
  l.setActive(true);
  EXPECT_TRUE(inUse(*rifles[0]));  // set at activation, no frame needed
  EXPECT_TRUE(offeredForUse(*rifles[1]));

  // The detail page is opened first so that there is something to leave: the fixture hides page 0,
  // and Use must swap the two.
  page(*rifles[1], 1).setActive(true);
  rifles[1]->Use();
  // Equipping leaves the detail page for the first page above the notice.
  EXPECT_TRUE(page(*rifles[1], 0).activeSelf());
  EXPECT_FALSE(page(*rifles[1], 1).activeSelf());
  // Several frames pass without a change, which shows that rifle entries do not poll the stored
  // weapon as pistol entries do.
  frames(3);
  EXPECT_TRUE(inUse(*rifles[0]));
  EXPECT_TRUE(offeredForUse(*rifles[1]));

  // Hiding and showing the list activates its entries again, and they then read the newly equipped
  // rifle.
  l.setActive(false);
  l.setActive(true);
  EXPECT_TRUE(offeredForUse(*rifles[0]));
  EXPECT_TRUE(inUse(*rifles[1]));
}

TEST_F(WeaponEntryTest, AnEntryBeyondTheCategoryStopsAtTheFlagAccess) {
  // Six knife entries for five knives: the last is a scene-layout error.
  GameObject& l = list("Knives");
  const auto knives = entries<ShopKnifes>(l, 6);
  ShopKnifes& extra = *knives[5];
  // Hiding this panel by hand creates a state that activation would change for an unowned knife,
  // so finding it unchanged proves that the panel step was not reached.
  extra.PanelBuy->setActive(false);
  l.setActive(true);

  // The single error belongs to the sixth entry; the five valid ones must activate without any.
  ASSERT_EQ(errors().size(), 1U);
  EXPECT_NE(errors()[0].find("onEnable"), std::string::npos);
  EXPECT_EQ(textAt(extra.PanelBuy, 1, 2), extra.SkinName);  // the texts came first
  EXPECT_TRUE(shown(extra.PanelUse));                       // the panels stayed as they were
  EXPECT_FALSE(shown(extra.PanelBuy));

  // 10,000 is far above the price of 150, so a lack of coins cannot be what stops the purchase.
  store().setInt("COINS", 10'000);
  extra.panelConfirm->setActive(true);
  Button& confirm = add<Button>("Confirm");
  confirm.onClick.add(bindCall(&extra, &ShopKnifes::Buy));
  clearLog();
  // Buy is run through a button so that its failure is expected as one logged error, as in a real
  // press.
  confirm.press();

  EXPECT_EQ(errors().size(), 1U);
  // The confirm panel has closed, yet no coins are taken and nothing is equipped, so the call
  // stops between those steps.
  EXPECT_FALSE(shown(extra.panelConfirm));
  EXPECT_EQ(store().getInt("COINS"), 10'000);
  EXPECT_EQ(store().getInt("KNIFEATIVA"), 0);
  // An absent integer reads as 0, the same as knife 0, so the key itself is checked for as well.
  EXPECT_FALSE(store().hasKey("W2"));
}

}  // namespace
}  // namespace arena
