// The lobby as built for the game, driven the way a front end drives it:
// pressing its buttons and selecting in its carousels.

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>

#include "equipment/skin_controllers.h"
#include "lobby/lobby_loading.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "profile/item_category.h"
#include "profile/keys.h"
#include "profile/ownership.h"
#include "profile/play_fab_login.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"
#include "scenes/lobby_parts.h"
#include "scenes/scene_names.h"
#include "settings/nomoney_panel.h"
#include "shop/arena_carousel.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

namespace names = scene_names;

// The first scene's part that the lobby relies on: the profile and its name text.
void buildProfileScene(Scene& scene) {
  scene.create("Username").addComponent<Text>();
  scene.create(std::string(PlayFabLogin::kObjectName)).addComponent<PlayFabLogin>();
}

// One row of the shop table: the carousel sits at panel, then lists, then carousel under the
// lobby's canvas, and tab is the button that brings it forward. The tests compare what the scene
// built with info(category), so category must be the one whose items the carousel holds.
struct ListCase {
  std::string_view panel;
  std::string_view lists;
  std::string_view carousel;
  std::string_view tab;
  Category category;
  // Child index of the carousel among its lists object's children, counted from 0. The slot
  // matters because it decides which stored key the carousel starts from.
  int position;
};

// The order is part of the contract: tests pick rows by number, with 0 for pistols, 1 for rifles,
// 2 for knives and 6 for helmets. Add new rows at the end, or correct those numbers too.
const ListCase kShopLists[] = {
    {names::kWeaponShop, names::kWeaponLists, names::kPistolCarousel, names::kPistolTab, Category::Pistol, 4},
    {names::kWeaponShop, names::kWeaponLists, names::kRifleCarousel, names::kRifleTab, Category::Rifle, 5},
    {names::kWeaponShop, names::kWeaponLists, names::kKnifeCarousel, names::kKnifeTab, Category::Knife, 6},
    {names::kCosmeticShop, names::kCosmeticLists, names::kSkinCarousel, names::kSkinTab, Category::Skin, 4},
    {names::kCosmeticShop, names::kCosmeticLists, names::kHairCarousel, names::kHairTab, Category::Hair, 5},
    {names::kCosmeticShop, names::kCosmeticLists, names::kBeardCarousel, names::kBeardTab, Category::Beard, 6},
    {names::kCosmeticShop, names::kCosmeticLists, names::kHelmetCarousel, names::kHelmetTab, Category::Helmet, 7},
    {names::kCosmeticShop, names::kCosmeticLists, names::kAccessoryCarousel, names::kAccessoryTab,
     Category::Accessory, 8},
};

// Two shops exist in the table, so a panel other than the weapon shop is taken for the cosmetic
// one. A third shop would need its own case here.
std::string_view openerOf(std::string_view panel) {
  return panel == names::kWeaponShop ? names::kOpenWeaponShop : names::kOpenCosmeticShop;
}

class LobbyTest : public testing::EngineTest {
 protected:
  // Starts the profile on the given balance, then goes to the lobby; the
  // two arena maps are empty stand-ins.
  void startLobby(std::int32_t coins = 0) {
    // The balance is stored before the first scene runs, so the profile finds it when it starts
    // rather than being corrected afterwards.
    store().setInt(keys::kCoins, coins);
    // Position in this list is the scene's index: profile 0, lobby 1, maps 2 and 3. A room's
    // sceneIndex has to fall on one of the maps for the load test to reach it.
    scenes({&buildProfileScene, &scenes::buildLobby, [](Scene&) {}, [](Scene&) {}}, 0);
    frames(1);
    // The profile has to outlive its own scene: tests call profile() after this load, and the
    // lobby's builder is not the one that makes it here.
    engine.loadScene(names::kLobby);
    frames(1);
  }

  PlayFabLogin& profile() { return PlayFabLogin::find(engine); }

  // Walks down by child names from the lobby's canvas; inactive objects too.
  GameObject& at(std::initializer_list<std::string_view> path) {
    // The canvas is looked up by name through the engine, and the rest is a walk over direct
    // children. An empty path gives the canvas itself.
    GameObject* object = engine.find("LobbyCanvas");
    for (std::string_view name : path) {
      if (object == nullptr) break;
      object = object->findChild(name);
    }
    // The function returns a reference, so a wrong path has no null to hand back. Throwing makes
    // the running test fail at once instead of going on with a bad object.
    if (object == nullptr) throw std::runtime_error("no object at the path");
    return *object;
  }
  GameObject& carouselObject(const ListCase& list) { return at({list.panel, list.lists, list.carousel}); }
  // The row's children are the cards in item order, so child(i) is the card of item i in the
  // catalogue.
  GameObject& row(const ListCase& list) { return *carouselObject(list).findChild(names::kCarouselRow); }
  ArenaCarousel& carousel(const ListCase& list) { return carouselObject(list).requireComponent<ArenaCarousel>(); }
  GameObject& roomRow() { return at({names::kRoomPanel, "Rooms", "RoomCarousel", names::kCarouselRow}); }

  // Checks that the button accepts input before pressing it, so a hidden or disabled control fails
  // the test even where calling press() directly would work. The failed expectation does not stop
  // the press that follows.
  void press(GameObject& object) {
    Button& button = object.requireComponent<Button>();
    EXPECT_TRUE(button.acceptsInput()) << object.path() << " cannot be pressed";
    button.press();
  }
  void press(std::string_view activeName) {
    // This lookup starts from the whole engine and not from a path, so the name has to belong to
    // an object that is showing.
    GameObject* object = engine.find(activeName);
    // ASSERT_NE returns from this helper alone. The calling test records the failure and carries
    // on with its next statement.
    ASSERT_NE(object, nullptr) << activeName;
    press(*object);
  }
  // Opens the list's shop and tab, as the player does.
  void openList(const ListCase& list) {
    // The opener has to be pressed first: before a shop's first opening its lists have not been
    // built, so there is nothing for the tab to switch to. The frame at the end lets the newly
    // shown objects update once.
    press(openerOf(list.panel));
    press(list.tab);
    frames(1);
  }
  // Selects an item the way the autopilot does: through the carousel.
  GameObject& selectItem(const ListCase& list, int index) {
    // Selecting changes the current item, and the second call starts the row moving toward it. The
    // move takes time, so a test that needs the final position has to advance the clock
    // afterwards.
    carousel(list).select(index);
    carousel(list).scrollToSelected();
    return row(list).child(index);
  }
  // Walks down from a card's shop entry, inactive children included. Once a step finds nothing the
  // pointer stays null through the remaining names, and the check after the loop turns that into
  // an exception.
  static GameObject& entryPart(GameObject& item, std::initializer_list<std::string_view> path) {
    GameObject* object = item.findChild(names::kShopEntry);
    for (std::string_view name : path) object = object == nullptr ? nullptr : object->findChild(name);
    if (object == nullptr) throw std::runtime_error("no entry part at the path");
    return *object;
  }
};

// Ties each carousel to its slot, its card count and its start key, then checks that reopening a
// shop does not build its lists again. The empty shops have to be checked before the loop, because
// openList builds them.
TEST_F(LobbyTest, ShopListsAndRoomsSitAtTheirSlotsWithOneCardPerItem) {
  startLobby();
  // A shop's lists are made when it first opens, and only then.
  for (std::string_view shop : {names::kWeaponShop, names::kCosmeticShop}) {
    EXPECT_EQ(at({shop}).childCount(), 0U) << shop;
  }
  for (const ListCase& list : kShopLists) {
    SCOPED_TRACE(std::string(list.carousel));
    openList(list);
    GameObject& lists = at({list.panel, list.lists});
    // Has to hold before child(position) is used: position 8, the accessory carousel, needs at
    // least nine children.
    ASSERT_GT(lists.childCount(), static_cast<std::size_t>(list.position));
    EXPECT_EQ(lists.child(list.position).name(), list.carousel);
    EXPECT_EQ(row(list).childCount(), info(list.category).count());
    // The start rule reads the category's own key only from the right slot.
    EXPECT_EQ(carousel(list).startKey(), info(list.category).carouselKey);
  }
  // Opened again (each list above opened its shop once more), a shop keeps its one set of lists.
  press(names::kOpenRooms);
  // Going to the rooms first closes the shop left open by the loop, so this press is a true
  // reopening of the weapon shop.
  press(names::kOpenWeaponShop);
  for (std::string_view shop : {names::kWeaponShop, names::kCosmeticShop}) {
    EXPECT_EQ(at({shop}).childCount(), 1U) << shop;
  }

  GameObject& rooms = at({names::kRoomPanel, "Rooms"});
  EXPECT_EQ(rooms.child(4).name(), "RoomCarousel");
  // Stops the test on a mismatch, since the loop below uses the catalogue's size to index the
  // row's children.
  ASSERT_EQ(roomRow().childCount(), catalogue::rooms().size());
  for (std::size_t i = 0; i < catalogue::rooms().size(); ++i) {
    // The button's name carries the room's number, so finding it under child i also proves that
    // the cards follow the catalogue's order.
    const std::string button = names::playRoom(static_cast<int>(i));
    const GameObject* play = roomRow().child(i).findChild(button);
    ASSERT_NE(play, nullptr) << button;
    EXPECT_NE(play->getComponent<Button>(), nullptr);
  }
}

// A worn cosmetic is stored as its card's name and shown by finding the model with the same name.
// The test therefore holds cards and models to one code per item, in the same order.
TEST_F(LobbyTest, CosmeticCardsAreNamedWithUniqueCodesThatThePreviewModelsMatch) {
  startLobby();
  const GameObject& preview = *engine.find(names::kCharacterPreview);
  // Pairs each cosmetic category with the object whose children are that category's models on the
  // preview figure. A new cosmetic category needs a line here, or the null check below fails for
  // it.
  const std::pair<Category, const GameObject*> sets[] = {
      {Category::Skin, &preview.requireComponent<SkinControllerA>().A_Characters.require()},
      {Category::Hair, &preview.requireComponent<SkinControllerE>().E_Characters.require()},
      {Category::Beard, &preview.requireComponent<SkinControllerC>().C_Characters.require()},
      {Category::Helmet, &preview.requireComponent<SkinControllerB>().B_Characters.require()},
      {Category::Accessory, &preview.requireComponent<SkinControllerD>().D_Characters.require()},
  };
  for (const ListCase& list : kShopLists) {
    if (!info(list.category).cosmetic) continue;
    SCOPED_TRACE(std::string(list.carousel));
    openList(list);
    // The category's letter is taken from its default item's code. For helmets it is B, so the
    // sixth card, at index 5, is named B05.
    const char letter = info(list.category).defaultEquipped[0];
    const GameObject* models = nullptr;
    for (const auto& [category, set] : sets) {
      if (category == list.category) models = set;
    }
    ASSERT_NE(models, nullptr);
    // The counts must agree before the loop, which uses one index for both the cards and the
    // models.
    ASSERT_EQ(models->childCount(), row(list).childCount());
    std::set<std::string> codes;
    for (std::size_t i = 0; i < row(list).childCount(); ++i) {
      const std::string_view code = row(list).child(i).name();
      ASSERT_EQ(code.size(), 3U) << code;
      EXPECT_EQ(code[0], letter) << code;
      // The search starts at 1 to skip the letter. In B05 it looks at 0 and 5, finds no other
      // character and returns npos.
      EXPECT_TRUE(code.find_first_not_of("0123456789", 1) == std::string::npos) << code;
      // emplace reports false in second when the code is already in the set, which is how a
      // repeated name is caught.
      EXPECT_TRUE(codes.emplace(code).second) << "repeated " << code;
      // An applier shows the model named like the stored code.
      EXPECT_EQ(models->child(i).name(), code);
    }
  }
}

// Follows one press through its effects: the fee is taken, the room stored, the profile's text
// refreshed and the map loaded. The stored values and the loading panel are checked before time
// moves on, because the load replaces the lobby.
TEST_F(LobbyTest, PlayingARoomWithEnoughCoinsPaysStoresItAndLoadsItsMap) {
  const catalogue::Room& room = catalogue::rooms()[1];
  // The fee plus 50 makes the expected remainder 50 whatever the catalogue charges for this room.
  startLobby(room.entryFee + 50);
  GameObject& card = roomRow().child(1);
  press(*card.findChild(names::playRoom(1)));

  EXPECT_EQ(store().getInt(keys::kRoom), 1);
  EXPECT_EQ(store().getInt(keys::kCoins), 50);
  EXPECT_EQ(profile().coinString, "50");
  GameObject& loading = at({names::kLobbyLoading});
  EXPECT_TRUE(loading.activeInHierarchy());
  // The loading panel is handed the room's scene index, not its place in the catalogue. The two
  // are different numbers, and room 1 is stored as 1 in the line for kRoom above.
  EXPECT_EQ(loading.requireComponent<LobbyLoading>().targetScene, room.sceneIndex);
  EXPECT_FALSE(at({names::kNoMoneyPanel}).activeSelf());

  // Loading takes an unstated number of frames, so the loop stops as soon as the map is active and
  // gives up after 60. The expectation after it tells the two endings apart.
  for (int i = 0; i < 60 && engine.activeSceneIndex() != room.sceneIndex; ++i) frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), room.sceneIndex);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(LobbyTest, PlayingARoomShortOfCoinsShowsTheFeeOnTheNoMoneyPanel) {
  const catalogue::Room& room = catalogue::rooms()[1];
  // One coin short is the closest failing balance, so a comparison that is off by one would let
  // this purchase through.
  startLobby(room.entryFee - 1);
  // Before the press, the card says so: its fee red, its Play button greyed.
  GameObject& card = roomRow().child(1);
  // Red is recognised by a high red channel and a low green one. White also has full red, so the
  // green check is what separates a fee out of reach from an affordable one.
  EXPECT_GT(card.findChild("Fee")->requireComponent<Text>().color().r, 0.9F);
  EXPECT_LT(card.findChild("Fee")->requireComponent<Text>().color().g, 0.5F);
  EXPECT_TRUE(roomRow().child(0).findChild("Fee")->requireComponent<Text>().color() == (Color{1, 1, 1, 1}))
      << "the free room is affordable";
  // The greyed button still has to accept input: pressing it is how the player gets to the panel
  // that names the fee.
  press(*card.findChild(names::playRoom(1)));

  GameObject& noMoney = at({names::kNoMoneyPanel});
  EXPECT_TRUE(noMoney.activeInHierarchy());
  EXPECT_EQ(noMoney.requireComponent<NomoneyPanel>().Valor->text(), std::to_string(room.entryFee));
  // The balance stays exactly as it was, so a refused entry takes nothing, and the loading panel
  // below stays closed.
  EXPECT_EQ(store().getInt(keys::kCoins), room.entryFee - 1);
  EXPECT_FALSE(at({names::kLobbyLoading}).activeSelf());

  press(*noMoney.findChild(names::kNoMoneyClose));
  EXPECT_FALSE(noMoney.activeSelf());
}

// Buys one weapon from each weapon list in a single lobby, so later purchases run on the balance
// and the panels the earlier ones left behind.
TEST_F(LobbyTest, ConfirmingAWeaponPurchasePaysOwnsAndEquipsIt) {
  struct Case {
    // A reference is enough because the table it points into lives for the whole program.
    const ListCase& list;
    int index;
    std::int32_t price;
    std::string_view name;
  };
  // The index is used three ways: for the card, for the catalogue entry that gives price and name,
  // and for the place in the ownership string. All three must stay the same number in a row.
  const Case cases[] = {
      {kShopLists[0], 3, catalogue::pistols()[3].price, catalogue::pistols()[3].name},
      {kShopLists[1], 7, catalogue::rifles()[7].price, catalogue::rifles()[7].name},
      {kShopLists[2], 2, catalogue::knives()[2].price, catalogue::knives()[2].name},
  };
  // A running balance: each pass subtracts its price, so a purchase charged twice or not at all
  // shows up in that pass.
  std::int32_t coins = 100'000;
  startLobby(coins);
  for (const Case& c : cases) {
    const CategoryInfo& category = info(c.list.category);
    SCOPED_TRACE(std::string(category.name));
    openList(c.list);
    GameObject& item = selectItem(c.list, c.index);
    // The entry wrote its name and price where the card shows them.
    const auto text = [&](std::initializer_list<std::string_view> path) {
      return entryPart(item, path).requireComponent<Text>().text();
    };
    EXPECT_EQ(text({"PanelBuy", "PriceTag", "Price"}), std::to_string(c.price));
    EXPECT_EQ(text({"PanelBuy", "NameTag", "Name"}), c.name);
    press(entryPart(item, {"PanelBuy", names::kBuyButton}));
    // An assertion, because the texts and the confirm button below belong to this panel and mean
    // nothing if it did not open.
    ASSERT_TRUE(entryPart(item, {"PanelConfirm"}).activeInHierarchy());
    EXPECT_EQ(text({"PanelConfirm", "PriceLine", "Price"}), std::to_string(c.price));
    EXPECT_EQ(text({"PanelConfirm", "NameLine", "Name"}), c.name);
    press(entryPart(item, {"PanelConfirm", names::kConfirmButton}));

    coins -= c.price;
    EXPECT_EQ(store().getInt(keys::kCoins), coins);
    // Ownership is a string with one character per item, where '1' means owned. Buying rifle 7
    // sets the eighth character.
    EXPECT_EQ(store().getString(category.ownershipKey)[static_cast<std::size_t>(c.index)], '1');
    // A weapon is equipped by its index, stored as an integer, and the carousel's start position
    // gets the same value. Cosmetics differ: they store the item's code as text.
    EXPECT_EQ(store().getInt(category.equippedKey), c.index);
    EXPECT_EQ(store().getInt(category.carouselKey), c.index);
    EXPECT_FALSE(entryPart(item, {"PanelConfirm"}).activeSelf());
  }

  // A rifle hands its card over to the "equipped" card for a moment, then
  // comes back as owned and in use.
  GameObject& rifle = row(kShopLists[1]).child(cases[1].index);
  // The rifle was bought before the test moved on to the knives, and its card is still in the
  // handed-over state: entry hidden, first child shown.
  EXPECT_FALSE(rifle.findChild(names::kShopEntry)->activeSelf());
  EXPECT_TRUE(rifle.child(0).activeSelf());
  // The change back is waited for with the rifle list open and the card selected again, since the
  // checks below ask for activity in the whole hierarchy. A closed shop or a card far from the
  // centre would fail them.
  openList(kShopLists[1]);
  selectItem(kShopLists[1], cases[1].index);
  // Two seconds cover both the row's scrolling and the moment the "equipped" card stays up.
  advance(2);
  EXPECT_TRUE(rifle.findChild(names::kShopEntry)->activeInHierarchy());
  EXPECT_FALSE(rifle.child(0).activeSelf());
  EXPECT_TRUE(entryPart(rifle, {"PanelUse", "InUse"}).activeInHierarchy());
  EXPECT_FALSE(entryPart(rifle, {"PanelUse", names::kUseButton}).activeSelf());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// Confirming without enough coins must leave no trace: ownership still equals the category's
// default and the 10 coins remain. The panel shows the weapon's price, where the room test expects
// an entry fee.
TEST_F(LobbyTest, ConfirmingAWeaponShortOfCoinsOpensTheNoMoneyPanelWithItsPrice) {
  startLobby(10);
  openList(kShopLists[0]);
  GameObject& item = selectItem(kShopLists[0], 1);
  press(entryPart(item, {"PanelBuy", names::kBuyButton}));
  press(entryPart(item, {"PanelConfirm", names::kConfirmButton}));

  GameObject& noMoney = at({names::kNoMoneyPanel});
  EXPECT_TRUE(noMoney.activeInHierarchy());
  EXPECT_EQ(noMoney.requireComponent<NomoneyPanel>().Valor->text(), std::to_string(catalogue::pistols()[1].price));
  EXPECT_EQ(store().getString(info(Category::Pistol).ownershipKey), info(Category::Pistol).defaultOwnership);
  EXPECT_EQ(store().getInt(keys::kCoins), 10);
}

// The header's bar toward the next level, and the figure's turntable.
TEST_F(LobbyTest, TheHeaderShowsTheWayToTheNextLevelAndDraggingTurnsTheFigure) {
  startLobby();
  store().setInt(keys::kLevel, 1);
  // A quarter of what level 1 needs should fill a quarter of the bar. The values are written after
  // the lobby has started, so the frame that follows is what lets the header pick them up.
  store().setInt(keys::kXp, xpToLeave(1) / 4);
  frames(1);
  EXPECT_NEAR(engine.find("LevelProgress")->requireComponent<Slider>().value(), 0.25F, 1e-4F);
  EXPECT_TRUE(engine.find("NameStandIn") != nullptr) << "no name chosen yet: the stand-in shows";

  auto& turn = engine.find("PreviewTurn")->requireComponent<Slider>();
  EXPECT_TRUE(turn.interactable);
  // The slider's value works as an angle in degrees: 90 leaves the figure facing along x, so that
  // component comes out near 1. The turn is applied by the next frame, not by the drag itself.
  turn.drag(90);
  frames(1);
  const Vec3 facing = engine.find(names::kCharacterPreview)->transform().forward();
  EXPECT_NEAR(facing.x, 1, 1e-3F) << "a quarter turn";
}

// One press on a helmet has to reach four places: the stored code, the carousel's start position,
// the markers on the cards and the preview's models. The code is text, B05, while the start
// position is the plain number 5.
TEST_F(LobbyTest, WearingACosmeticStoresItsCodeMovesTheMarkersAndDressesThePreview) {
  startLobby();
  const ListCase& helmets = kShopLists[6];
  openList(helmets);
  GameObject& item = selectItem(helmets, 5);
  press(entryPart(item, {"PanelUse", names::kUseButton}));

  EXPECT_EQ(store().getString(info(Category::Helmet).equippedKey), "B05");
  EXPECT_EQ(store().getInt(info(Category::Helmet).carouselKey), 5);
  // The group controller moves the marker off the old helmet at once.
  EXPECT_TRUE(entryPart(item, {"PanelUse", "InUse"}).activeSelf());
  // Card 0 is too far from the selected card 5 to be showing, so the check reads the marker's own
  // state. Asking about the hierarchy would pass even with the marker left on.
  EXPECT_FALSE(entryPart(row(helmets).child(0), {"PanelUse", "InUse"}).activeSelf());
  const GameObject& models =
      engine.find(names::kCharacterPreview)->requireComponent<SkinControllerB>().B_Characters.require();
  for (std::size_t i = 0; i < models.childCount(); ++i) {
    // Comparing two truth values checks both directions at once: B05 must be shown, and a model
    // with another name must be hidden.
    EXPECT_EQ(models.child(i).activeSelf(), models.child(i).name() == "B05") << models.child(i).name();
  }
}

// Checks where cards sit and which are switched on, before and after a scroll from card 0 to card
// 6.
TEST_F(LobbyTest, CardsMoveWithTheRowAndOnlyTheNeighboursOfTheCentreShow) {
  startLobby();
  const ListCase& pistols = kShopLists[0];
  openList(pistols);
  // Measures a card by its buy button's own rectangle, because pressable areas have to travel with
  // the row and not stay where they were built.
  const auto buyX = [&](int index) { return entryPart(row(pistols).child(index), {"PanelBuy", names::kBuyButton})
                                         .requireComponent<Button>()
                                         .rect.x; };
  const float centred = buyX(0);
  // Card 0 is centred at the start, so card 6 lies six spacings to its right. It has a position
  // even though it is switched off, as the next check shows.
  EXPECT_FLOAT_EQ(buyX(6), centred + 6 * scenes::lobby::kCardSpacing);
  EXPECT_FALSE(row(pistols).child(6).activeSelf());

  selectItem(pistols, 6);
  EXPECT_TRUE(row(pistols).child(6).activeSelf()) << "a selected card shows at once";
  // Gives the scroll time to end. The positions below hold at rest, and scrolling() confirms that
  // the row has stopped.
  advance(2);
  EXPECT_FALSE(carousel(pistols).scrolling());
  EXPECT_FLOAT_EQ(buyX(6), centred);
  EXPECT_FLOAT_EQ(buyX(7), centred + scenes::lobby::kCardSpacing);
  for (std::size_t i = 0; i < row(pistols).childCount(); ++i) {
    // With card 6 in the centre, cards 5, 6 and 7 are active and the others are not.
    EXPECT_EQ(row(pistols).child(i).activeSelf(), i >= 5 && i <= 7) << i;
  }
}

TEST_F(LobbyTest, TheNameInputLoginAndAutomaticLoginReachTheProfile) {
  startLobby();
  press(names::kOpenAccount);
  frames(1);
  // Typing changes the profile's name straight away, while the store and the header's text are
  // checked after the login button is pressed.
  engine.find(names::kNameInput)->requireComponent<InputField>().type("Zed");
  EXPECT_EQ(profile().username, "Zed");
  press(names::kLoginButton);
  EXPECT_EQ(store().getString(keys::kUsername), "Zed");
  EXPECT_EQ(engine.find("UsernameText")->requireComponent<Text>().text(), "Zed");

  Toggle& automatic = engine.find(names::kAutoLoginToggle)->requireComponent<Toggle>();
  EXPECT_TRUE(automatic.isOn());
  // The toggle starts on, so a single click turns it off and the profile's flag has to follow.
  automatic.click();
  EXPECT_FALSE(profile().AutomaticLogin);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// The channel hides its advert test menu from second 2 to second 4; a player
// back from a shop in that time still finds the channel's pages and the exit.
TEST_F(LobbyTest, TheChannelsPagesStayWhileItsTestMenuBlinks) {
  startLobby();
  press(names::kOpenWeaponShop);
  // 2.2 seconds falls inside the hidden period from 2 to 4. The later advance of 2.0 brings the
  // clock to about 4.2, just past its end, so a longer wait here would weaken both checks.
  advance(2.2);
  press(names::kOpenRooms);
  frames(1);
  EXPECT_FALSE(at({"ChannelTools", "ChannelButtons"}).activeSelf());
  for (const std::string_view page : {"MoreGames", "Privacy", "GameCenter", "Exit"}) {
    // The pages hang under a parent of their own, apart from the blinking ChannelButtons. That
    // separation is what keeps them usable while the menu is hidden.
    GameObject& button = at({"ChannelTools", "ChannelPages", page});
    EXPECT_TRUE(button.activeInHierarchy()) << page;
    EXPECT_TRUE(button.requireComponent<Button>().acceptsInput()) << page;
  }
  advance(2.0);
  EXPECT_TRUE(at({"ChannelTools", "ChannelButtons"}).activeSelf());
}

TEST_F(LobbyTest, RunsWithoutErrorsThroughEveryPanelAndEveryCard) {
  startLobby();
  frames(120);
  EXPECT_TRUE(errors().empty()) << errors().front();

  const std::string_view panels[] = {names::kRoomPanel, names::kWeaponShop, names::kCosmeticShop,
                                     names::kAccountPanel};
  const std::string_view openers[] = {names::kOpenRooms, names::kOpenWeaponShop, names::kOpenCosmeticShop,
                                      names::kOpenAccount};
  // The two arrays run in parallel: opener i belongs to panel i. The inner loop expects exactly
  // that panel to be open, so opening one must also close the one before it.
  for (std::size_t i = 0; i < std::size(openers); ++i) {
    press(openers[i]);
    frames(1);
    for (std::size_t k = 0; k < std::size(panels); ++k) EXPECT_EQ(at({panels[k]}).activeSelf(), i == k) << panels[k];
  }
  // Every card goes live once, so every entry finds its texts and the profile.
  for (const ListCase& list : kShopLists) {
    openList(list);
    for (std::size_t i = 0; i < row(list).childCount(); ++i) {
      // Selecting a card switches it on, and the frame after it gives its components a chance to
      // start and update, which is when a missing text or profile would be reported.
      selectItem(list, static_cast<int>(i));
      frames(1);
    }
  }
  press(names::kOpenRooms);
  for (std::size_t i = 0; i < roomRow().childCount(); ++i) {
    at({names::kRoomPanel, "Rooms", "RoomCarousel"}).requireComponent<ArenaCarousel>().select(static_cast<int>(i));
    frames(1);
  }
  // Leaves time for delayed work started by the last selections to report an error before the
  // final check.
  frames(120);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace arena
