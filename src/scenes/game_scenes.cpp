#include "scenes/game_scenes.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "scenes/catalogue.h"
#include "scenes/scene_names.h"

namespace arena::scenes {

void install(Engine& engine) {
  registerTemplates(engine);
  std::vector<SceneEntry> list{{"Boot", &buildBoot}, {"Lobby", &buildLobby}};
  // One scene per arena map that a room is played on.
  int lastScene = scene_names::kFirstArena;
  for (const catalogue::Room& room : catalogue::rooms()) lastScene = std::max(lastScene, room.sceneIndex);
  for (int index = scene_names::kFirstArena; index <= lastScene; ++index) {
    const int map = index - scene_names::kFirstArena;
    list.push_back({"Arena " + std::to_string(map + 1), [map](Scene& scene) { buildArena(scene, map); }});
  }
  engine.setBuildList(std::move(list));
}

}  // namespace arena::scenes
