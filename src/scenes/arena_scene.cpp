// An arena scene: one map with the whole room table, the player, the camera
// over the player's shoulder, the screens and the match controller.

#include <string>

#include "match/arena_character.h"
#include "match/floating_text.h"
#include "match/room_controller.h"
#include "match/spawn_bots.h"
#include "platform/core/engine.h"
#include "platform/physics/camera.h"
#include "platform/shooter/health.h"
#include "scenes/arena_components.h"
#include "scenes/arena_maps.h"
#include "scenes/arena_ui.h"
#include "scenes/catalogue.h"
#include "scenes/character_templates.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "scenes/ui_builders.h"
#include "settings/arena_input.h"

namespace arena::scenes {
namespace {

// The vertical field of view in degrees: wide enough at 16:9 to keep bots
// on either flank in sight while the player faces one.
constexpr float kFieldOfView = 62;

// Bodies that may lie at once for each bot in play: a fallen bot lies five
// seconds while its replacement fights. In 400 simulated matches a room, the
// most bots alive and lying at once was 15 to 20, at most twice the room's
// bots (docs/PERFORMANCE.md); past that, a replacement takes from the heap.
constexpr int kSpareBodiesPerBot = 1;

// Room i's group: its spawners, each keeping one room-i bot in play at this
// map's bot spawn points. The last one's first copy, the last of the opening
// bots (spawners start in order), sets storage aside for the bodies.
// Inactive until the match picks the room.
GameObject& buildRoomGroup(Scene& scene, int room, const catalogue::Room& data, const BuiltMap& map,
                           RoomController& match) {
  GameObject& group = scene.create(scene_names::botSpawnGroup(room));
  group.setActive(false);
  const auto bot = group.engine().resources().load(scene_names::botTemplate(room));
  for (int i = 0; i < data.bots; ++i) {
    auto& spawner = group.createChild("Spawner" + std::to_string(i)).addComponent<SpawnBots>();
    spawner.Bot = bot;
    spawner.SpawnPoints = map.botSpawns;
    spawner.SideN = kBotSide;
    if (i == data.bots - 1) spawner.Spares = data.bots * kSpareBodiesPerBot;
    spawner.Match = match;
  }
  return group;
}

void buildCamera(Scene& scene, GameObject& player) {
  GameObject& object = scene.create(std::string(scene_names::kMainCamera));
  auto& camera = object.addComponent<Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.pixelWidth = ui::kCanvasWidth;
  camera.pixelHeight = ui::kCanvasHeight;
  object.addComponent<ShoulderCamera>().input = player.requireComponent<ArenaInput>();
}

}  // namespace

void buildArena(Scene& scene, int map) {
  const ArenaMap& layout = arenaMap(map);
  // The damage numbers' canvas comes first so that every menu draws over them.
  ui::makeCanvas(scene, std::string(FloatingTextControler::kCanvasName)).gameObject().addComponent<DamageNumbersStart>();
  // Before the player: its input looks up "Configuracoes" when it starts.
  const ArenaScreens screens = buildArenaScreens(scene);
  const BuiltMap built = buildMap(scene, layout);

  GameObject& player = scene.create(std::string(ArenaCharacter::kPlayerName));
  buildPlayer(player);
  player.transform().setPosition(built.playerSpawns.front()->transform().position());
  auto& spawnPlayer = scene.create(std::string(scene_names::kPlayerSpawn)).addComponent<SpawnPlayer>();
  spawnPlayer.Player = player;
  spawnPlayer.SpawnPoint = built.playerSpawns;
  buildCamera(scene, player);

  auto& match = scene.create(std::string(RoomController::kObjectName)).addComponent<RoomController>();
  const auto rooms = catalogue::rooms();
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const catalogue::Room& room = rooms[i];
    GameObject& group = buildRoomGroup(scene, static_cast<int>(i), room, built, match);
    match.RoomsList.push_back(RoomList{std::string(room.RoomName), room.XPRate, room.GoldGain, room.Dificult,
                                       room.GoldWaste, group});
  }
  match.Player = player.requireComponent<ArenaCharacter>();
  wireArenaScreens(screens, match, player.requireComponent<Health>());
}

}  // namespace arena::scenes
