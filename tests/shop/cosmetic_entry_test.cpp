// Cosmetic shop entries and the helmet group controller: always offered for
// use, equipping by item code, and who keeps the in-use markers.

#include "shop/controle_shop.h"
#include "shop/cosmetic_shops.h"
#include "shop_fixture.h"

namespace arena {
namespace {

using testing::ShopTest;

// Runs cosmetic entries through activation and Use, then reads the panels, the stored code and
// index, and the in-use markers. Two ways of keeping markers are told apart. Skin entries follow
// the stored code frame by frame, while helmet entries are updated through the controller that
// lists them, within the call to Use. Lists are therefore filled and wired while inactive, and
// activated last.
class CosmeticEntryTest : public ShopTest {
 protected:
  // A helmet list whose controller sits on the list object, so it becomes
  // active before the entries it lists.
  std::vector<ShopSkin_B*> helmets(const std::vector<std::string>& codes, std::size_t listed) {
    GameObject& l = list("Helmets");
    ControleShop& controller = l.addComponent<ControleShop>();
    controller.SKIN_TYPE = "HELMET";
    std::vector<ShopSkin_B*> made = entries<ShopSkin_B>(l, codes);
    // Entries are listed before the list is shown, since the controller sets the first markers on
    // activation. A `listed` smaller than the number of codes leaves the last entries unknown to
    // the controller.
    for (std::size_t i = 0; i < listed; ++i) controller.Details.emplace_back(made[i]);
    l.setActive(true);
    return made;
  }
  template <class E>
  CosmeticShopEntry* thirdOf(GameObject& l, const std::vector<std::string>& codes) {
    // Index 2 needs at least three codes. Returning the common base type lets one member pointer
    // type in the case table cover all five entry classes.
    return entries<E>(l, codes)[2];
  }
};

TEST_F(CosmeticEntryTest, EveryCategoryOffersUseWhateverItOwnsAndUseStoresTheCode) {
  struct Case {
    const char* name;
    char letter;
    Category category;
    CosmeticShopEntry* (CosmeticEntryTest::*build)(GameObject& list, const std::vector<std::string>& codes);
  };
  const Case cases[] = {
      {"skin", 'A', Category::Skin, &CosmeticEntryTest::thirdOf<ShopSkin_A>},
      {"helmet", 'B', Category::Helmet, &CosmeticEntryTest::thirdOf<ShopSkin_B>},
      {"beard", 'C', Category::Beard, &CosmeticEntryTest::thirdOf<ShopSkin_C>},
      {"accessory", 'D', Category::Accessory, &CosmeticEntryTest::thirdOf<ShopSkin_D>},
      {"hair", 'E', Category::Hair, &CosmeticEntryTest::thirdOf<ShopSkin_E>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string letter(1, c.letter);
    // The third code ends in 07 while its entry is third in the list, so the index 2 expected
    // under the carousel key cannot have come from the digits of the code.
    const std::vector<std::string> codes{letter + "00", letter + "01", letter + "07"};
    profile->flags(c.category).parse("000");  // owning nothing changes nothing
    GameObject& l = list(c.name);
    ControleShop& controller = l.addComponent<ControleShop>();  // helmets need one; the rest ignore it
    CosmeticShopEntry& e = *(this->*c.build)(l, codes);
    if (auto* helmet = dynamic_cast<ShopSkin_B*>(&e)) controller.Details.emplace_back(helmet);
    // The fixture gave this entry a price of 100 + 10 * 2 = 120. The change must come before
    // activation, which is when the price is copied into the confirm panel's text.
    e.Valor = 77;
    l.setActive(true);

    EXPECT_TRUE(shown(e.PanelUse));
    EXPECT_FALSE(shown(e.PanelBuy));
    EXPECT_EQ(textAt(e.panelConfirm, 2, 0), "77");
    EXPECT_EQ(textAt(e.PanelUse, 2, 2), "Item " + codes[2]);

    e.Use();
    const CategoryInfo& cat = info(c.category);
    EXPECT_EQ(store().getString(cat.equippedKey), codes[2]);
    EXPECT_EQ(store().getInt(cat.carouselKey), 2);
    EXPECT_EQ(profile->equipped(c.category), codes[2]);
    EXPECT_TRUE(shown(e.ChangeNotification));
    EXPECT_TRUE(errors().empty());
  }
}

TEST_F(CosmeticEntryTest, SkinMarkersFollowTheStoredCodeExactlyAtTheNextFrame) {
  GameObject& l = list("Skins");
  const auto skins = entries<ShopSkin_A>(l, {"A00", "A01", "A02"});
  l.setActive(true);
  const auto inUseNow = [&] {
    // The markers are refreshed by the frame, so one has to run before they are read.
    frames(1);
    std::vector<bool> marks;
    for (const ShopSkin_A* s : skins) marks.push_back(inUse(*s));
    return marks;
  };
  EXPECT_EQ(inUseNow(), (std::vector<bool>{false, true, false}));  // the profile's "A01"

  // A different letter case, a trailing space and an empty code each leave every skin unmarked, so
  // codes are compared whole and without trimming.
  for (const char* stored : {"a01", "A01 ", ""}) {
    store().setString("SKIN", stored);
    EXPECT_EQ(inUseNow(), (std::vector<bool>{false, false, false})) << '"' << stored << '"';
  }
  // With the key gone nothing is marked, not even A01, which was in use at the start.
  store().deleteKey("SKIN");
  EXPECT_EQ(inUseNow(), (std::vector<bool>{false, false, false}));

  skins[2]->Use();
  EXPECT_FALSE(inUse(*skins[2]));  // the markers wait for the frame
  EXPECT_EQ(inUseNow(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(offeredForUse(*skins[0]));
}

TEST_F(CosmeticEntryTest, EquippingAHelmetMovesEveryListedMarkerWithinTheSameUse) {
  const auto made = helmets({"B00", "B01", "B02"}, 3);
  // Two parents up from the entry: from "Entry" to its item object, then to the list that carries
  // the controller.
  EXPECT_EQ(made[1]->Controle.get(), made[1]->gameObject().parent()->parent()->getComponent<ControleShop>());
  EXPECT_TRUE(inUse(*made[0]));  // the profile's "B00", set by the controller's activation
  EXPECT_TRUE(offeredForUse(*made[2]));

  // No frame runs between this call and the checks below, so the markers must have moved inside
  // Use.
  made[2]->Use();
  EXPECT_TRUE(offeredForUse(*made[0]));
  EXPECT_TRUE(offeredForUse(*made[1]));
  EXPECT_TRUE(inUse(*made[2]));
  EXPECT_EQ(store().getString("HELMET"), "B02");
  EXPECT_EQ(store().getInt("ID3"), 2);

  // Helmet entries do no per-frame work of their own.
  store().setString("HELMET", "B01");
  // The store now says B01, but it was written without a Use. The marker stays on B02 even after
  // two frames.
  frames(2);
  EXPECT_TRUE(inUse(*made[2]));
}

TEST_F(CosmeticEntryTest, AHelmetEntryTheControllerDoesNotListIsLeftAlone) {
  const auto made = helmets({"B00", "B01"}, 1);
  // With both buttons hidden the entry is neither in use nor offered for use, so any update of its
  // markers would show one of them and fail the checks below.
  made[1]->Btn_Use->setActive(false);
  made[1]->Btn_Used->setActive(false);
  made[0]->Use();
  frames(1);
  // A listed entry refers to its controller, as the previous test checks; this unlisted one has no
  // such reference.
  EXPECT_FALSE(made[1]->Controle.exists());
  EXPECT_FALSE(shown(made[1]->Btn_Use));
  EXPECT_FALSE(shown(made[1]->Btn_Used));
}

}  // namespace
}  // namespace arena
