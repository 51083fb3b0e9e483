#pragma once
// The arena maps: the floor, the walls round it, the cover on it and where
// the player and the bots come in. Every map holds every room; the room
// only decides which map the lobby sends the player to.
//
// Coordinates are metres on the floor plane: x to the right, z away from the
// camera's bottom edge, y up. Boxes stand on the floor.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace arena {

class GameObject;
class Scene;

namespace scenes {

// A box on the floor: its centre on the floor plane, its footprint and height.
struct FloorBox {
  float x;
  float z;
  float width;   // along x
  float depth;   // along z
  float height;
};

struct FloorPoint {
  float x;
  float z;
};

struct ArenaMap {
  std::string_view name;
  float width;  // the floor, centred on the origin
  float depth;
  std::span<const FloorBox> cover;
  std::span<const FloorPoint> playerSpawns;
  std::span<const FloorPoint> botSpawns;
};

inline constexpr float kWallHeight = 3.0F;
inline constexpr float kWallThickness = 1.0F;

std::span<const ArenaMap> arenaMaps();
// The map an arena scene shows; a number beyond the maps is a scene-layout error.
const ArenaMap& arenaMap(int map);

// What a built map hands to the spawners.
struct BuiltMap {
  std::vector<Ref<GameObject>> playerSpawns;
  std::vector<Ref<GameObject>> botSpawns;
};

// Builds "Map": the floor, the four walls and the cover as box colliders,
// and the spawn point objects ("PlayerSpawnPoints", "BotSpawnPoints"; bots
// face the middle of the floor when they come in).
BuiltMap buildMap(Scene& scene, const ArenaMap& map);

}  // namespace scenes
}  // namespace arena
