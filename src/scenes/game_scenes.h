#pragma once
// The game's build list: the boot scene, the lobby and one scene per arena
// map, plus the templates they copy (bots, damage numbers).

#include <vector>

#include "platform/scene/scene.h"

namespace arena {

class Engine;

namespace scenes {

void buildBoot(Scene& scene);
void buildLobby(Scene& scene);
// One builder per arena map; every map holds the whole room table.
void buildArena(Scene& scene, int map);
// Registers the templates under their resource paths.
void registerTemplates(Engine& engine);
// Registers everything and sets the build list.
void install(Engine& engine);

}  // namespace scenes
}  // namespace arena
