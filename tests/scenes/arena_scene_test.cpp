// The arena scenes as the game builds them: the room table and its spawner
// groups, the wiring of the match to its screens, every panel button, the
// damage numbers, and real fights played through the input state.

#include <algorithm>
#include <string>
#include <vector>

#include "arena_scene_fixture.h"
#include "equipment/arena_inventory.h"
#include "match/arena_body_part.h"
#include "match/floating_text.h"
#include "platform/ui/animator.h"
#include "match/spawn_bots.h"
#include "platform/channel/channel_bridge.h"
#include "platform/channel/scripted_channel.h"
#include "platform/physics/camera.h"
#include "platform/physics/colliders.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/health.h"
#include "platform/ui/slider.h"
#include "scenes/arena_maps.h"
#include "scenes/catalogue.h"
#include "scenes/character_templates.h"
#include "settings/arena_input.h"
#include "settings/configurations.h"

namespace arena {
namespace {

namespace names = scene_names;
using testing::ArenaSceneTest;

const catalogue::Room& room(int index) { return catalogue::rooms()[static_cast<std::size_t>(index)]; }

void hitTorso(const ArenaCharacter& target, float damage, std::string sender) {
  target.gameObject().findChild("Torso")->requireComponent<ArenaBodyPart>().hit(Damage{damage, std::move(sender), {}});
}

TEST_F(ArenaSceneTest, EachMapHoldsTheWholeRoomTableWithOneIdleGroupPerRoom) {
  for (int map = 0; map < 2; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    boot();
    enter(-1, map);
    const auto rooms = catalogue::rooms();
    const std::vector<RoomList>& table = rc().RoomsList;
    ASSERT_EQ(table.size(), rooms.size());
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      SCOPED_TRACE(rooms[i].RoomName);
      EXPECT_EQ(table[i].RoomName, rooms[i].RoomName);
      EXPECT_EQ(table[i].XPRate, rooms[i].XPRate);
      EXPECT_EQ(table[i].GoldGain, rooms[i].GoldGain);
      EXPECT_EQ(table[i].Dificult, rooms[i].Dificult);
      EXPECT_EQ(table[i].GoldWaste, rooms[i].GoldWaste);
      const GameObject& g = group(static_cast<int>(i));
      EXPECT_EQ(g.name(), names::botSpawnGroup(static_cast<int>(i)));
      EXPECT_FALSE(g.activeSelf());  // until the match starts
      ASSERT_EQ(static_cast<int>(g.childCount()), rooms[i].bots);
      for (std::size_t s = 0; s < g.childCount(); ++s) {
        const auto& spawner = g.child(s).requireComponent<SpawnBots>();
        EXPECT_EQ(spawner.Bot, engine.resources().load(names::botTemplate(static_cast<int>(i))));
        EXPECT_EQ(spawner.SpawnPoints.size(), arena::scenes::arenaMap(map).botSpawns.size());
        EXPECT_EQ(spawner.SideN, 1);
      }
    }
    EXPECT_TRUE(bots().empty());
    frames(2);
    EXPECT_TRUE(group(0).activeSelf());  // no room stored: the first
    EXPECT_EQ(static_cast<int>(bots().size()), room(0).bots);
  }
}

TEST_F(ArenaSceneTest, OnlyTheChosenRoomsSpawnersPlay) {
  struct Case {
    int stored;  // -1: nothing stored
    int map;
    int plays;
  };
  for (const Case c : {Case{-1, 0, 0}, Case{2, 0, 2}, Case{2, 1, 2}, Case{5, 1, 5}}) {
    SCOPED_TRACE("ROOM " + std::to_string(c.stored) + " on map " + std::to_string(c.map));
    start(c.stored, c.map);
    for (int i = 0; i < static_cast<int>(catalogue::rooms().size()); ++i) {
      EXPECT_EQ(group(i).activeSelf(), i == c.plays) << "group " << i;
    }
    const std::vector<ArenaCharacter*> living = bots();
    ASSERT_EQ(static_cast<int>(living.size()), room(c.plays).bots);
    for (const ArenaCharacter* bot : living) {
      EXPECT_EQ(bot->SpawnPoint->gameObject().parent(), &group(c.plays));
      EXPECT_FLOAT_EQ(bot->gameObject().requireComponent<BotBrain>().skill, room(c.plays).botSkill);
      EXPECT_EQ(bot->gameObject().requireComponent<Actor>().side(), 1);
    }
  }
}

TEST_F(ArenaSceneTest, TheMatchThePlayerAndTheScreensAreWiredTogether) {
  start();
  RoomController& match = rc();
  EXPECT_EQ(match.DeadPanel->name(), names::kResultsPanel);
  EXPECT_EQ(match.LevelUpPanel->name(), names::kLevelUpPanel);
  EXPECT_EQ(match.NoCoin->name(), names::kNoCoinPanel);
  for (const Ref<Text>& text : {match.KillText, match.CoinsText, match.PlayAgainText}) {
    const GameObject* holder = text->gameObject().parent();
    while (holder != nullptr && holder != match.DeadPanel.get()) holder = holder->parent();
    EXPECT_EQ(holder, match.DeadPanel.get()) << text->gameObject().name() << " is not on the results panel";
  }
  for (const Ref<Slider>& bar : {match.Barprogress, match.Barupto}) {
    EXPECT_FLOAT_EQ(bar->minValue(), 0);
    EXPECT_FLOAT_EQ(bar->maxValue(), 1);
  }
  EXPECT_EQ(match.Player.get(), &player());
  for (std::string_view hidden :
       {names::kResultsPanel, names::kLevelUpPanel, names::kNoCoinPanel, names::kPausePanel, names::kSettingsPanel}) {
    EXPECT_EQ(engine.find(hidden), nullptr) << hidden;
  }
  EXPECT_EQ(object(names::kHealthText).requireComponent<Text>().text(),
            std::to_string(static_cast<int>(arena::scenes::kPlayerHealth)));
  EXPECT_EQ(object(names::kKillsText).requireComponent<Text>().text(), "0");

  // The sensitivity panel was live when the player's input started.
  auto& input = object(ArenaCharacter::kPlayerName).requireComponent<ArenaInput>();
  EXPECT_EQ(input.Config.get(), object(Configurations::kObjectName).getComponent<Configurations>());
  EXPECT_EQ(input.Config->Player.get(), &input);
  EXPECT_EQ(player().gameObject().requireComponent<ArenaInventory>().heldSlot(), 1);  // armed from the start

  // The camera looks over the player's right shoulder, along the look: the
  // player stands left of the middle and below it, ahead of the camera, and
  // the screen's middle (the crosshair) is a point along the look.
  Camera* camera = engine.mainCamera();
  ASSERT_NE(camera, nullptr);
  const Vec3 onScreen = camera->worldToScreen(player().transform().position());
  EXPECT_LT(onScreen.x, 640);
  EXPECT_LT(onScreen.y, 360);
  EXPECT_GT(onScreen.z, 0);
  const Vec3 ahead = camera->worldToScreen(camera->transform().position() + input.look() * 20);
  EXPECT_NEAR(ahead.x, 640, 0.5);
  EXPECT_NEAR(ahead.y, 360, 0.5);
  EXPECT_TRUE(logged("Inicializou"));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ArenaSceneTest, PauseHoldsGameTimeAndQuitEndsTheMatch) {
  start();
  button(names::kPauseButton).press();
  EXPECT_TRUE(object(names::kPausePanel).activeSelf());
  const double pausedAt = engine.time().time();
  frames(30);
  EXPECT_EQ(engine.time().time(), pausedAt);
  button(names::kResumeButton).press();
  EXPECT_EQ(engine.find(names::kPausePanel), nullptr);
  frames(1);
  EXPECT_GT(engine.time().time(), pausedAt);

  button(names::kPauseButton).press();
  button(names::kQuitButton).press();
  EXPECT_FALSE(player().alive);
  EXPECT_EQ(engine.find(names::kPausePanel), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(rc().PlayAgainText->text(), "-" + std::to_string(room(0).GoldWaste));
  EXPECT_EQ(rc().KillText->text(), "0");
  // The first room is free: its price tag says so rather than "-0".
  ASSERT_EQ(room(0).GoldWaste, 0);
  frames(1);
  EXPECT_NE(engine.find("PlayAgainFree"), nullptr);
  EXPECT_EQ(engine.find("PlayAgainText"), nullptr);
  // Quitting still standing is no defeat, and the results say so.
  const auto title = [&] { return engine.find(names::kResultsPanel)->findChild("Title")->requireComponent<Text>().text(); };
  EXPECT_EQ(title(), "YOU LEFT THE MATCH");
  // Over the results the pause stays shut.
  button(names::kPauseButton).press();
  EXPECT_EQ(engine.find(names::kPausePanel), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ArenaSceneTest, TheSettingsPanelShowsSavesAndCancelsTheSensitivity) {
  start();
  auto& input = object(ArenaCharacter::kPlayerName).requireComponent<ArenaInput>();
  button(names::kPauseButton).press();
  button(names::kOpenConfigButton).press();
  ASSERT_TRUE(object(names::kSettingsPanel).activeSelf());
  auto& look = object(names::kLookSlider).requireComponent<Slider>();
  auto& aim = object(names::kAimSlider).requireComponent<Slider>();
  EXPECT_FLOAT_EQ(look.value(), 2);
  EXPECT_FLOAT_EQ(aim.value(), 1);
  look.drag(3);
  aim.drag(0.5F);
  EXPECT_FLOAT_EQ(input.horizontalTurnSpeed, 3);
  EXPECT_FLOAT_EQ(input.zoomTurnMultiplier, 0.5F);
  button(names::kSaveConfigButton).press();
  EXPECT_EQ(engine.find(names::kSettingsPanel), nullptr);
  EXPECT_FLOAT_EQ(store().getFloat(keys::kSensitivity), 3);
  EXPECT_FLOAT_EQ(store().getFloat(keys::kAimSensitivity), 0.5F);

  button(names::kOpenConfigButton).press();
  look.drag(6);
  EXPECT_FLOAT_EQ(input.verticalTurnSpeed, 6);
  button(names::kCancelConfigButton).press();
  EXPECT_EQ(engine.find(names::kSettingsPanel), nullptr);
  EXPECT_FLOAT_EQ(input.horizontalTurnSpeed, 3);
  EXPECT_TRUE(object(names::kPausePanel).activeSelf());  // back on the pause panel
}

TEST_F(ArenaSceneTest, TheResultsButtonsGoHomePlayAgainOrSayTheCoinsAreShort) {
  struct Case {
    const char* press;
    int coins;
    int scene;        // where the player is a frame later
    bool noCoinShown;
  };
  const int fee = room(1).GoldWaste;
  for (const Case c : {Case{"Home", 0, kLobby, false}, Case{"PlayAgain", fee + 20, kArena, false},
                       Case{"PlayAgain", fee - 1, kArena, true}}) {
    SCOPED_TRACE(std::string(c.press) + " with " + std::to_string(c.coins) + " coins");
    boot();
    profile->coinString = std::to_string(c.coins);
    store().setInt(keys::kCoins, c.coins);
    enter(1);
    frames(2);
    const Ref<RoomController> first = rc();
    quitMatch();
    ASSERT_TRUE(object(names::kResultsPanel).activeSelf());
    frames(1);
    EXPECT_NE(engine.find("PlayAgainText"), nullptr) << "a paid room shows its fee";
    EXPECT_EQ(engine.find("PlayAgainFree"), nullptr);
    button(c.press).press();
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), c.scene);
    if (c.scene == kArena) {
      EXPECT_EQ(first.exists(), c.noCoinShown);  // a replay builds a new match
      EXPECT_EQ(store().getInt(keys::kCoins), c.noCoinShown ? c.coins : c.coins - fee);
    }
    if (c.noCoinShown) {
      ASSERT_NE(engine.find(names::kNoCoinPanel), nullptr);
      button(names::kNoCoinClose).press();
      EXPECT_EQ(engine.find(names::kNoCoinPanel), nullptr);
    }
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// Every not-enough-coins panel asks for its interstitial a second after it
// shows: the arena's (play again without the coins) as the lobby's does.
TEST_F(ArenaSceneTest, PlayingAgainWithoutTheCoinsAsksForTheInterstitialASecondLater) {
  ScriptedChannel& channel = ChannelBridge::install<ScriptedChannel>(engine);
  boot();
  profile->coinString = "0";
  store().setInt(keys::kCoins, 0);
  enter(1);
  frames(2);
  quitMatch();
  advance(2);  // past the results panel's own request
  const std::size_t before = channel.count(ChannelRequestKind::Interstitial);
  button("PlayAgain").press();
  ASSERT_TRUE(object(names::kNoCoinPanel).activeSelf());
  advance(0.9);
  EXPECT_EQ(channel.count(ChannelRequestKind::Interstitial), before);
  advance(0.2);
  EXPECT_EQ(channel.count(ChannelRequestKind::Interstitial), before + 1);
}

TEST_F(ArenaSceneTest, ALevelUpHoldsTheGameUntilContinue) {
  boot();
  profile->XP = 950;  // one room-0 kill (100) short of level 2 at 1000
  enter(0);
  frames(2);
  hitTorso(*bots().front(), 500, std::string(ArenaCharacter::kPlayerName));
  EXPECT_EQ(rc().Kills, 1);
  EXPECT_EQ(object(names::kKillsText).requireComponent<Text>().text(), "0");
  frames(1);
  EXPECT_EQ(object(names::kKillsText).requireComponent<Text>().text(), "1");
  quitMatch();
  for (int i = 0; i < 120 && engine.find(names::kLevelUpPanel) == nullptr; ++i) frames(1);
  ASSERT_NE(engine.find(names::kLevelUpPanel), nullptr);
  EXPECT_EQ(object("NewLevel").requireComponent<Text>().text(), "LEVEL 2!");
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0);
  button(names::kContinueButton).press();
  EXPECT_EQ(engine.find(names::kLevelUpPanel), nullptr);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ArenaSceneTest, AHitShowsItsNumberOverThePartAndAFallenBotMakesWay) {
  start();
  ArenaCharacter& bot = *bots().front();
  GameObject& canvas = object(FloatingTextControler::kCanvasName);
  hitTorso(bot, 30, std::string(ArenaCharacter::kPlayerName));
  ASSERT_EQ(canvas.childCount(), 1U);
  const GameObject& number = canvas.child(0);
  EXPECT_EQ(number.requireComponent<DamageText>().DamageTXT->text(), "30");
  const Vec3 expected = engine.mainCamera()->worldToScreen(bot.gameObject().findChild("Torso")->transform().position());
  EXPECT_FLOAT_EQ(number.transform().position().x, expected.x);
  EXPECT_FLOAT_EQ(number.transform().position().y, expected.y);
  advance(arena::scenes::kDamageTextSeconds + 0.1);
  // The bots' own hits show numbers meanwhile, but none outlives its clip.
  for (std::size_t i = 0; i < canvas.childCount(); ++i) {
    EXPECT_LT(canvas.child(i).requireComponent<DamageText>().animator->elapsed(), arena::scenes::kDamageTextSeconds);
  }

  // Killed by the player: replaced at once, the body gone after its time;
  // until then no body part takes a shot, whether the bot had had its first
  // frame or, like its replacement killed at once, not.
  auto partsTakingShots = [](const GameObject& body) {
    int n = 0;
    for (std::size_t i = 0; i < body.childCount(); ++i) {
      const auto* part = body.child(i).getComponent<SphereCollider>();
      if (part != nullptr && part->enabled()) ++n;
    }
    return n;
  };
  const Ref<GameObject> body = bot.gameObject();
  ASSERT_GT(partsTakingShots(*body), 0);
  hitTorso(bot, arena::scenes::kBotHealth, std::string(ArenaCharacter::kPlayerName));
  EXPECT_EQ(partsTakingShots(*body), 0);
  EXPECT_EQ(static_cast<int>(bots().size()), room(0).bots);
  ArenaCharacter& fresh = *bots().back();
  ASSERT_GT(partsTakingShots(fresh.gameObject()), 0);
  fresh.die(std::string(ArenaCharacter::kPlayerName));
  EXPECT_EQ(partsTakingShots(fresh.gameObject()), 0);
  EXPECT_EQ(static_cast<int>(bots().size()), room(0).bots);
  advance(arena::scenes::kCorpseSeconds + 0.1);
  EXPECT_FALSE(body.exists());
  // The bots hold fire, so no hit lands after the health text's update of the frame.
  for (ArenaCharacter* other : bots()) other->gameObject().requireComponent<BotBrain>().setEnabled(false);
  frames(2);
  EXPECT_EQ(object(names::kHealthText).requireComponent<Text>().text(), std::to_string(static_cast<int>(
      std::ceil(player().gameObject().requireComponent<Health>().current))));
}

// The player holds the trigger and turns to the nearest bot; the match runs
// a minute on each map.
TEST_F(ArenaSceneTest, AMinuteOfFightingPlaysOutCleanly) {
  for (int map = 0; map < 2; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    start(0, map);
    const int startCoins = store().getInt(keys::kCoins);
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (player().alive) {
        gunnerFrame();
      } else {
        engine.input().clear();
        // The results bar may stop the game at a level-up.
        if (engine.find(names::kLevelUpPanel) != nullptr) button(names::kContinueButton).press();
        frames(1);
      }
      most = std::max(most, bots().size());
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_LE(static_cast<int>(most), room(0).bots);
    EXPECT_GE(rc().Kills, 3);  // a steady shot takes down several bots in the first room
    EXPECT_EQ(rc().Golds, rc().Kills * room(0).GoldGain);
    EXPECT_EQ(store().getInt(keys::kCoins), startCoins + rc().Golds);
    EXPECT_EQ(object(names::kKillsText).requireComponent<Text>().text(), std::to_string(rc().Kills));
    if (!player().alive) {
      EXPECT_TRUE(object(names::kResultsPanel).activeSelf());
      EXPECT_EQ(rc().KillText->text(), std::to_string(rc().Kills));
    }
    engine.input().clear();
  }
}

TEST_F(ArenaSceneTest, TheLastRoomIsFarHarderThanTheFirst) {
  struct Outcome {
    int kills;
    double survived;
  };
  const auto play = [&](int stored) {
    start(stored, room(stored).sceneIndex - kArena);
    const double from = engine.time().time();
    fight(120);
    const Outcome o{rc().Kills, engine.time().time() - from};
    engine.input().clear();
    return o;
  };
  const Outcome first = play(0);
  const Outcome last = play(static_cast<int>(catalogue::rooms().size()) - 1);
  EXPECT_GT(first.kills, 2 * last.kills + 2);
  // Every room's match is held to one to three minutes, so the first room
  // cannot outlast the last threefold; half as long again is far harder.
  EXPECT_GT(first.survived, 1.5 * last.survived);
}

// Bots walk straight at the player, so cover must leave every lane from a
// bot spawn to a player spawn open, or a bot would stand stuck on a box face.
TEST(ArenaMapsTest, CoverLeavesEveryLaneOpenAndSpawnsStandOnTheFloor) {
  constexpr float kBody = 0.4F;  // a body's radius
  const auto blocks = [&](const arena::scenes::FloorBox& b, arena::scenes::FloorPoint p, arena::scenes::FloorPoint q) {
    const float lo[2] = {b.x - b.width / 2 - kBody, b.z - b.depth / 2 - kBody};
    const float hi[2] = {b.x + b.width / 2 + kBody, b.z + b.depth / 2 + kBody};
    const float from[2] = {p.x, p.z};
    const float d[2] = {q.x - p.x, q.z - p.z};
    float t0 = 0, t1 = 1;
    for (int a = 0; a < 2; ++a) {
      if (d[a] == 0) {
        if (from[a] < lo[a] || from[a] > hi[a]) return false;
        continue;
      }
      float u = (lo[a] - from[a]) / d[a], v = (hi[a] - from[a]) / d[a];
      if (u > v) std::swap(u, v);
      t0 = std::max(t0, u);
      t1 = std::min(t1, v);
      if (t0 > t1) return false;
    }
    return true;
  };
  for (const arena::scenes::ArenaMap& map : arena::scenes::arenaMaps()) {
    SCOPED_TRACE(map.name);
    const auto onFloor = [&](arena::scenes::FloorPoint p) {
      return std::abs(p.x) < map.width / 2 - kBody && std::abs(p.z) < map.depth / 2 - kBody;
    };
    for (const auto& bot : map.botSpawns) {
      EXPECT_TRUE(onFloor(bot)) << bot.x << "," << bot.z;
      for (const auto& spawn : map.playerSpawns) {
        for (const auto& box : map.cover) {
          EXPECT_FALSE(blocks(box, bot, spawn)) << bot.x << "," << bot.z << " -> " << spawn.x << "," << spawn.z
                                                << " through the box at " << box.x << "," << box.z;
        }
      }
    }
    for (const auto& spawn : map.playerSpawns) EXPECT_TRUE(onFloor(spawn));
  }
  EXPECT_THROW(arena::scenes::arenaMap(static_cast<int>(arena::scenes::arenaMaps().size())), SceneLayoutError);
}

}  // namespace
}  // namespace arena
