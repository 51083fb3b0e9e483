#pragma once
// A small test arena: a first scene with the profile, a lobby stub at index 1
// and an arena at index 2 with the match controller, its panels, a room
// table, one spawner group per room, a bot template and the player.

#include <memory>
#include <vector>

#include "match/arena_body_part.h"
#include "match/arena_character.h"
#include "match/room_controller.h"
#include "match/spawn_bots.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/third_person_input.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "profile/play_fab_login.h"
#include "support/engine_fixture.h"

namespace arena::testing {

struct TestRoom {
  int xpRate = 2;
  int goldGain = 10;
  int fee = 50;
};

// Builds a fighting body: character, side, health, a physics body, a torso
// and a head to hit, and a rifle in its hand.
inline void buildFighter(GameObject& root, bool bot, int side = 0) {
  auto& character = root.addComponent<ArenaCharacter>();
  character.AI_Inteligent = bot;
  root.addComponent<Actor>().setSide(side);
  root.addComponent<Health>().maxHealth = 100;
  root.addComponent<Rigidbody>();
  GameObject& torso = root.createChild("Torso");
  torso.transform().setLocalPosition({0, 1.2F, 0});
  torso.addComponent<SphereCollider>().setRadius(0.35F);
  torso.addComponent<ArenaBodyPart>();
  GameObject& head = root.createChild("Head");
  head.transform().setLocalPosition({0, 1.7F, 0});
  head.addComponent<SphereCollider>().setRadius(0.15F);
  head.addComponent<ArenaBodyPart>().damageScale = 2;
  GameObject& hand = root.createChild("Rifle");
  auto& rifle = hand.addComponent<Weapon>();
  rifle.damage = 25;
  rifle.range = 60;
  rifle.spreadDegrees = 0;
  GameObject& holster = root.createChild("RifleHolster");
  auto& inventory = root.addComponent<Inventory>();
  inventory.weapons.push_back({"rifle", hand, holster, {}});
}

class ArenaTest : public EngineTest {
 protected:
  static constexpr int kArena = 2;

  // Call before start(): the rooms of the table, each with its own spawner
  // group holding one spawner with one spawn point.
  std::vector<TestRoom> rooms{TestRoom{}, TestRoom{3, 25, 120}};
  // Bots that look for enemies and shoot, and a player driven by the input state.
  bool botsFight = false;
  bool playerInput = false;
  // A bot placed in the scene itself, by no spawner ("PlacedBot").
  bool placedBot = false;

  // Boots the first scene (the profile starts), then loads the arena; its
  // first frame starts the match, the second the spawners' first bots. With
  // `runArena` false the arena is live but nothing in it has run yet.
  void start(bool runArena = true) {
    scenes({[](Scene& s) {
              s.create("Username").addComponent<Text>();
              s.create(std::string(PlayFabLogin::kObjectName)).addComponent<PlayFabLogin>();
            },
            [](Scene& s) { s.create("Lobby"); }, [this](Scene& s) { buildArena(s); }});
    frames(1);
    profile = PlayFabLogin::playerInstance.get();
    engine.loadScene(kArena);
    frames(runArena ? 2 : 0);
  }

  void buildArena(Scene& s) {
    GameObject& object = s.create(std::string(RoomController::kObjectName));
    auto& rc = object.addComponent<RoomController>();
    for (auto* panel : {&rc.DeadPanel, &rc.LevelUpPanel, &rc.NoCoin}) {
      GameObject& p = s.create("Panel");
      p.setActive(false);
      *panel = p;
    }
    rc.KillText = &s.create("Kills").addComponent<Text>();
    rc.CoinsText = &s.create("Coins").addComponent<Text>();
    rc.PlayAgainText = &s.create("PlayAgain").addComponent<Text>();
    rc.Barprogress = &s.create("Barprogress").addComponent<Slider>();
    rc.Barupto = &s.create("Barupto").addComponent<Slider>();

    auto botTemplate = std::make_shared<Template>(Template{"Bot", [fight = botsFight](GameObject& root) {
      buildFighter(root, true, 1);
      if (fight) root.addComponent<BotBrain>().skill = 1.0F;
    }});
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      GameObject& group = s.create("Spawners" + std::to_string(i));
      group.setActive(false);
      GameObject& spawnerObject = group.createChild("Spawner");
      auto& spawner = spawnerObject.addComponent<SpawnBots>();
      spawner.Bot = botTemplate;
      spawner.SideN = 1;
      spawner.Match = rc;
      GameObject& point = s.create("Point");
      point.transform().setPosition({0, 0, 20.0F + static_cast<float>(i)});
      spawner.SpawnPoints.push_back(point);
      rc.RoomsList.push_back(
          RoomList{"Room " + std::to_string(i), rooms[i].xpRate, rooms[i].goldGain, 1, rooms[i].fee, group});
    }
    GameObject& player = s.create(std::string(ArenaCharacter::kPlayerName));
    buildFighter(player, false, 0);
    if (playerInput) player.addComponent<ThirdPersonInput>();
    rc.Player = &player.requireComponent<ArenaCharacter>();
    if (placedBot) buildFighter(s.create("PlacedBot"), true, 1);
  }

  RoomController& rc() { return RoomController::find(engine); }
  ArenaCharacter& player() { return engine.find("Player")->requireComponent<ArenaCharacter>(); }
  SpawnBots& spawner(int room) {
    return engine.find("Spawners" + std::to_string(room))->child(0).requireComponent<SpawnBots>();
  }
  ArenaCharacter& bot(int room = 0) { return spawner(room).BotSpawned->requireComponent<ArenaCharacter>(); }

  PlayFabLogin* profile = nullptr;
};

}  // namespace arena::testing
