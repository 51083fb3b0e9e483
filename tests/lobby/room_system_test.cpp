// The room panel: choosing a room, charging its fee and opening the arena.

#include <cstdint>
#include <limits>
#include <string>

#include "lobby/lobby_loading.h"
#include "lobby/room_system.h"
#include "platform/channel/channel_bridge.h"
#include "platform/channel/scripted_channel.h"
#include "platform/ui/binding.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "profile/profile_fixture.h"
#include "settings/nomoney_panel.h"

namespace arena {
namespace {

// Drives a room panel on a scripted engine and checks what paying a fee leaves in the store, the
// profile's coin string and the two panels. The fixture keeps two copies of the balance in step,
// since the charge is decided on one and taken from the other. A paid fee shows the loading
// screen, which reads its target scene on its first frame, and a refused one shows the shortfall
// panel instead. The remaining tests cover the order of calls within one button press and the
// delayed advert request.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

class RoomTest : public testing::ProfileTest {
 protected:
  // Both panels are switched off before their components are added, so the loading screen cannot
  // run until a paid fee shows it. The room panel's references must be set before the frame at the
  // end, which is its first run.
  void SetUp() override {
    channel = &ChannelBridge::install<ScriptedChannel>(engine);
    scenes({[](Scene&) {}, [](Scene&) {}, [](Scene& s) { s.create("Arena"); }});
    profile = &startProfile();

    GameObject& loading = make("LoadingScene");
    loading.setActive(false);
    lobbyLoading = &loading.addComponent<LobbyLoading>();
    lobbyLoading->bar = make("Bar", &loading);

    GameObject& nomoney = make("Nomoney");
    nomoney.setActive(false);
    price = &make("Price", &nomoney).addComponent<Text>();
    nomoney.addComponent<NomoneyPanel>().Valor = price;

    rooms = &add<RoomSystem>("Rooms");
    rooms->LoadingScene = loading;
    rooms->Nomoney = nomoney;
    rooms->Cena = lobbyLoading;
    frames(1);  // the room panel finds the profile
  }

  // Writes both copies of the balance: PayRoom compares the fee with coinString but subtracts it
  // from the stored COINS.
  void setCoins(std::int32_t coins) {
    store().setInt("COINS", coins);
    profile->coinString = std::to_string(coins);
  }
  const GameObject& loadingScreen() const { return lobbyLoading->gameObject(); }
  const GameObject& nomoneyPanel() const { return *rooms->Nomoney; }

  ScriptedChannel* channel = nullptr;
  PlayFabLogin* profile = nullptr;
  LobbyLoading* lobbyLoading = nullptr;
  RoomSystem* rooms = nullptr;
  Text* price = nullptr;
};

TEST_F(RoomTest, FeeIsChargedFromTheStoredBalanceOrTheShortfallPanelOpens) {
  struct Case {
    std::int32_t coins;
    std::int32_t fee;
    bool paid;
    std::int32_t coinsAfter;
  };
  // The last row would come to 5 + 2147483648 = 2147483653, past the largest 32-bit value, so the
  // balance stops at 2147483647.
  const Case cases[] = {
      {100, 100, true, 0},        // exactly the fee
      {99, 100, false, 99},       // one short
      {0, 0, true, 0},            // a free room always passes, and still saves
      {250, 0, true, 250},
      {40, -10, true, 50},        // a negative fee credits...
      {kIntMax - 5, -10, true, kIntMax},  // ...but never wraps round
      {5, kIntMin, true, kIntMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins) + ", fee " + std::to_string(c.fee));
    // Cases share one fixture, so both panels are hidden and the save key removed first; otherwise
    // an earlier case's result could pass for this one's.
    rooms->LoadingScene->setActive(false);
    rooms->Nomoney->setActive(false);
    setCoins(c.coins);
    store().deleteKey("SAVENONET");
    rooms->PayRoom(c.fee);
    EXPECT_EQ(store().getInt("COINS"), c.coinsAfter);
    EXPECT_EQ(profile->coinString, std::to_string(c.coinsAfter));
    EXPECT_EQ(loadingScreen().activeSelf(), c.paid);
    EXPECT_EQ(nomoneyPanel().activeSelf(), !c.paid);
    // The offline accessory save runs only for a paid fee.
    EXPECT_EQ(store().hasKey("SAVENONET"), c.paid);
    if (c.paid) {
      EXPECT_EQ(store().getInt("SAVENONET"), 1);
    } else {
      // The panel names the whole fee, not the missing part: with 99 coins and a fee of 100 it
      // reads "100".
      EXPECT_EQ(price->text(), std::to_string(c.fee));
    }
  }
}

TEST_F(RoomTest, ChargeTakenFromAStoredBalanceNearTheLimitStopsThere) {
  // The affordability test reads the mirror, the charge the store; were they
  // ever to disagree, the charge still must not wrap.
  profile->coinString = "100";
  // The mirror's 100 covers the fee of 50, yet the store would fall to kIntMin - 40, so it stops
  // at kIntMin.
  store().setInt("COINS", kIntMin + 10);
  rooms->PayRoom(50);
  EXPECT_EQ(store().getInt("COINS"), kIntMin);
  // The mirror is rewritten from the stored result; its own 100 - 50 would have given "50".
  EXPECT_EQ(profile->coinString, std::to_string(kIntMin));
}

// SAVENONET ends at 0 only when the player is logged in and some network is reachable; lacking
// either gives 1.
TEST_F(RoomTest, SavePathFollowsLoginAndReachability) {
  struct Case {
    bool loggedIn;
    Reachability network;
    std::int32_t saveNoNet;
  };
  for (const Case& c : {Case{false, Reachability::LocalArea, 1}, Case{true, Reachability::NotReachable, 1},
                        Case{true, Reachability::CarrierData, 0}, Case{true, Reachability::LocalArea, 0}}) {
    setCoins(10);
    profile->Loggedin = c.loggedIn;
    engine.device().setReachability(c.network);
    // Neither path writes 7, so a value left untouched fails the check.
    store().setInt("SAVENONET", 7);
    rooms->PayRoom(5);
    EXPECT_EQ(store().getInt("SAVENONET"), c.saveNoNet);
    EXPECT_EQ(store().getInt("COINS"), 5);  // no save path touches the balance
  }
}

// PlayRoom stores the room by itself, before any payment, and a refused fee does not undo it.
TEST_F(RoomTest, ChosenRoomStaysStoredWhenTheFeeCannotBePaid) {
  setCoins(3);
  rooms->PlayRoom(4);
  rooms->PayRoom(50);
  EXPECT_EQ(store().getInt("ROOM"), 4);
  EXPECT_EQ(store().getInt("COINS"), 3);
  EXPECT_FALSE(loadingScreen().activeSelf());
}

// The three calls run in the order they were added, so the scene is chosen after PayRoom has
// already shown the loading screen. That still counts, because the target is read only in the next
// frame.
TEST_F(RoomTest, SceneChosenInTheSamePressAfterPayingIsTheOneLoaded) {
  setCoins(100);
  auto& play = add<Button>("Play");
  play.onClick.add(bindCall(rooms, &RoomSystem::PlayRoom, 1));
  play.onClick.add(bindCall(rooms, &RoomSystem::PayRoom, 30));
  play.onClick.add(bindCall(rooms, &RoomSystem::ChoseCena, 2));
  play.press();
  frames(1);  // the loading screen first runs and reads its target
  // An assertion that stops the test, as the next line reads through this pointer.
  ASSERT_NE(lobbyLoading->async, nullptr);
  EXPECT_EQ(lobbyLoading->async->sceneIndex(), 2);

  rooms->ChoseCena(1);  // too late: the screen has started loading
  frames(30);
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  EXPECT_NE(engine.find("Arena"), nullptr);
  EXPECT_EQ(store().getInt("ROOM"), 1);
  EXPECT_EQ(store().getInt("COINS"), 70);
  EXPECT_TRUE(errors().empty());
}

TEST_F(RoomTest, EveryShowingOfThePanelAsksForAnInterstitialAfterItsDelay) {
  // Lets the request from the panel's first showing in SetUp go out, so that clearing the list
  // leaves only those made below.
  advance(2.0);
  channel->requests.clear();
  GameObject& panel = rooms->gameObject();
  panel.setActive(false);
  panel.setActive(true);
  advance(0.5);
  panel.setActive(false);  // hiding it does not cancel what was asked
  panel.setActive(true);
  // Measured from the first reshowing, this is 1.45 s with no request yet; the next step reaches
  // 1.55 s and finds one. The second reshowing came 0.5 s later, and its request has arrived by
  // 2.05 s.
  advance(0.95);
  EXPECT_EQ(channel->count(ChannelRequestKind::Interstitial), 0U);
  advance(0.1);
  EXPECT_EQ(channel->count(ChannelRequestKind::Interstitial), 1U);
  advance(0.5);
  EXPECT_EQ(channel->count(ChannelRequestKind::Interstitial), 2U);
}

}  // namespace
}  // namespace arena
