#pragma once
// The real arena scenes behind a profile: a first scene with the profile, a
// lobby stub at index 1 and the two arena maps at 2 and 3, with the game's
// templates registered. Plus a gunner that plays the player through the
// input state: it turns towards the nearest living bot and holds the trigger.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "match/arena_character.h"
#include "match/room_controller.h"
#include "platform/shooter/third_person_input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "support/engine_fixture.h"

namespace arena::testing {

class ArenaSceneTest : public EngineTest {
 protected:
  static constexpr int kLobby = 1;
  static constexpr int kArena = 2;

  // Boots the profile and lists the scenes; the arena is not loaded yet.
  void boot() {
    arena::scenes::registerTemplates(engine);
    scenes({[](Scene& s) {
              s.create("Username").addComponent<Text>();
              s.create(std::string(PlayFabLogin::kObjectName)).addComponent<PlayFabLogin>();
            },
            [](Scene& s) { s.create("Lobby"); }, [](Scene& s) { arena::scenes::buildArena(s, 0); },
            [](Scene& s) { arena::scenes::buildArena(s, 1); }});
    frames(1);
    profile = PlayFabLogin::playerInstance.get();
  }
  // Loads an arena map (at once, outside a frame); its first frame starts
  // the match. A room below 0 stores none.
  void enter(int room = -1, int map = 0) {
    if (room >= 0) store().setInt(keys::kRoom, room);
    engine.loadScene(kArena + map);
  }
  // Both, and the two frames that start the match and the first bots.
  void start(int room = -1, int map = 0) {
    boot();
    enter(room, map);
    frames(2);
  }

  GameObject& object(std::string_view name) {
    GameObject* found = engine.find(name);
    if (found == nullptr) throw SceneLayoutError("no active \"" + std::string(name) + "\" in the arena");
    return *found;
  }
  Button& button(std::string_view name) { return object(name).requireComponent<Button>(); }
  RoomController& rc() { return RoomController::find(engine); }
  ArenaCharacter& player() { return object(ArenaCharacter::kPlayerName).requireComponent<ArenaCharacter>(); }
  // Ends the match the way a player does: the pause panel's quit.
  void quitMatch() {
    button(scene_names::kPauseButton).press();
    button(scene_names::kQuitButton).press();
  }
  // The scene's room group i, active or not.
  GameObject& group(int room) {
    return rc().RoomsList.at(static_cast<std::size_t>(room)).BotSpawn.require();
  }

  // The living bots of the scene.
  std::vector<ArenaCharacter*> bots() {
    std::vector<ArenaCharacter*> found;
    for (Component* c : Character::all(engine)) {
      auto* character = dynamic_cast<ArenaCharacter*>(c);
      if (character != nullptr && character->AI_Inteligent && character->alive) found.push_back(character);
    }
    return found;
  }

  // One frame of the gunner: turn at most `maxTurn` degrees towards the
  // nearest living bot through "Mouse X", trigger held.
  void gunnerFrame(float maxTurn = 6.0F) {
    Input& in = engine.input();
    in.setMouseButton(0, true);
    auto& input = object(ArenaCharacter::kPlayerName).requireComponent<ThirdPersonInput>();
    const Vec3 here = player().transform().position();
    float best = 1e9F;
    float turn = 0;
    for (ArenaCharacter* bot : bots()) {
      const Vec3 to = bot->transform().position() - here;
      const float distance = std::hypot(to.x, to.z);
      if (distance >= best) continue;
      best = distance;
      float delta = std::atan2(to.x, to.z) * 180.0F / std::numbers::pi_v<float> - input.yaw();
      delta = std::remainder(delta, 360.0F);
      turn = std::clamp(delta, -maxTurn, maxTurn);
    }
    in.setAxis("Mouse X", turn / input.horizontalTurnSpeed);
    frames(1);
  }

  // Plays until the player falls or `seconds` of game time have passed.
  void fight(double seconds) {
    const double until = engine.time().time() + seconds;
    while (engine.time().time() < until && player().alive) gunnerFrame();
  }

  PlayFabLogin* profile = nullptr;
};

}  // namespace arena::testing
