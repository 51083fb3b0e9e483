#include "scenes/game_scenes.h"

#include <string>

#include "platform/core/engine.h"
#include "scenes/arena_maps.h"

namespace arena::scenes {

void install(Engine& engine) {
  registerTemplates(engine);
  std::vector<SceneEntry> list{{"Boot", &buildBoot}, {"Lobby", &buildLobby}};
  // One scene per arena map, from index 2 on; rooms name their map's index.
  for (std::size_t map = 0; map < arenaMaps().size(); ++map) {
    const int index = static_cast<int>(map);
    list.push_back({"Arena " + std::to_string(map + 1), [index](Scene& scene) { buildArena(scene, index); }});
  }
  engine.setBuildList(std::move(list));
}

}  // namespace arena::scenes
