#include "scenes/arena_maps.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/deterministic_math.h"
#include "platform/core/errors.h"
#include "platform/physics/colliders.h"
#include "platform/scene/scene.h"

namespace arena::scenes {
namespace {

// Cover is laid out so that a straight line from every bot spawn to every
// player spawn stays clear of it: bots walk straight at the player and
// would otherwise stand stuck against a box face. Low crates (1.2 m) stop
// bodies but let head-high shots pass; containers stop both.
constexpr float kCrate = 1.2F;
constexpr float kContainer = 2.6F;

// Quarry Ring: a square pit, eight boulders on a ring between the bots' lanes.
constexpr std::array kQuarryCover{
    FloorBox{4.6F, 11.1F, 2, 2, kContainer},   FloorBox{11.1F, 4.6F, 2, 2, kCrate},
    FloorBox{11.1F, -4.6F, 2, 2, kContainer},  FloorBox{4.6F, -11.1F, 2, 2, kCrate},
    FloorBox{-4.6F, -11.1F, 2, 2, kContainer}, FloorBox{-11.1F, -4.6F, 2, 2, kCrate},
    FloorBox{-11.1F, 4.6F, 2, 2, kContainer},  FloorBox{-4.6F, 11.1F, 2, 2, kCrate},
};
constexpr std::array kQuarryPlayer{FloorPoint{0, 0}, FloorPoint{-3, 2}, FloorPoint{3, -2}};
constexpr std::array kQuarryBots{
    FloorPoint{0, 17},   FloorPoint{12, 12},   FloorPoint{17, 0},   FloorPoint{12, -12},
    FloorPoint{0, -17},  FloorPoint{-12, -12}, FloorPoint{-17, 0},  FloorPoint{-12, 12},
};

// Harbour Yards: a long quay, container stacks along both sides, crates in
// the middle and a barrier at each end.
constexpr std::array kHarbourCover{
    FloorBox{-14, 10, 6, 2.4F, kContainer},  FloorBox{14, 10, 6, 2.4F, kContainer},
    FloorBox{-14, -10, 6, 2.4F, kContainer}, FloorBox{14, -10, 6, 2.4F, kContainer},
    FloorBox{0, 8, 2.4F, 2.4F, kCrate},      FloorBox{0, -8, 2.4F, 2.4F, kCrate},
    FloorBox{-22, 0, 2.4F, 6, kContainer},   FloorBox{22, 0, 2.4F, 6, kContainer},
};
constexpr std::array kHarbourPlayer{FloorPoint{0, 0}, FloorPoint{-4, 0}, FloorPoint{4, 0}};
constexpr std::array kHarbourBots{
    FloorPoint{-26, 6},  FloorPoint{-26, -6}, FloorPoint{26, 6},   FloorPoint{26, -6},
    FloorPoint{-10, 15}, FloorPoint{10, 15},  FloorPoint{-10, -15}, FloorPoint{10, -15},
};

constexpr std::array kMaps{
    ArenaMap{"Quarry Ring", 44, 44, kQuarryCover, kQuarryPlayer, kQuarryBots},
    ArenaMap{"Harbour Yards", 60, 36, kHarbourCover, kHarbourPlayer, kHarbourBots},
};

constexpr float kRadToDeg = 180.0F / std::numbers::pi_v<float>;

void addBox(GameObject& parent, std::string name, Vec3 centre, Vec3 size, bool blocksBodies = true) {
  GameObject& object = parent.createChild(std::move(name));
  object.transform().setLocalPosition(centre);
  auto& box = object.addComponent<BoxCollider>();
  box.setSize(size);
  box.blocksBodies = blocksBodies;
}

void addStanding(GameObject& parent, std::string name, const FloorBox& b) {
  addBox(parent, std::move(name), {b.x, b.height / 2, b.z}, {b.width, b.height, b.depth});
}

// Spawn points; each faces the middle of the floor.
std::vector<Ref<GameObject>> addPoints(GameObject& parent, std::span<const FloorPoint> points) {
  std::vector<Ref<GameObject>> made;
  for (std::size_t i = 0; i < points.size(); ++i) {
    GameObject& point = parent.createChild("Point" + std::to_string(i));
    const FloorPoint p = points[i];
    point.transform().setLocalPosition({p.x, 0, p.z});
    if (p.x != 0 || p.z != 0) point.transform().setLocalEulerAngles({0, det::atan2(-p.x, -p.z) * kRadToDeg, 0});
    made.emplace_back(point);
  }
  return made;
}

}  // namespace

std::span<const ArenaMap> arenaMaps() { return kMaps; }

const ArenaMap& arenaMap(int map) {
  if (map < 0 || static_cast<std::size_t>(map) >= kMaps.size()) {
    throw SceneLayoutError("arena map " + std::to_string(map) + " beyond the " + std::to_string(kMaps.size()) +
                           " maps");
  }
  return kMaps[static_cast<std::size_t>(map)];
}

BuiltMap buildMap(Scene& scene, const ArenaMap& map) {
  GameObject& root = scene.create("Map");
  // The floor stops shots that go down, never bodies (they stand on it).
  addBox(root, "Floor", {0, -0.1F, 0}, {map.width, 0.2F, map.depth}, false);
  const float halfW = map.width / 2 + kWallThickness / 2;
  const float halfD = map.depth / 2 + kWallThickness / 2;
  const float spanW = map.width + 2 * kWallThickness;
  GameObject& walls = root.createChild("Walls");
  addBox(walls, "North", {0, kWallHeight / 2, halfD}, {spanW, kWallHeight, kWallThickness});
  addBox(walls, "South", {0, kWallHeight / 2, -halfD}, {spanW, kWallHeight, kWallThickness});
  addBox(walls, "East", {halfW, kWallHeight / 2, 0}, {kWallThickness, kWallHeight, map.depth});
  addBox(walls, "West", {-halfW, kWallHeight / 2, 0}, {kWallThickness, kWallHeight, map.depth});
  GameObject& cover = root.createChild("Cover");
  for (std::size_t i = 0; i < map.cover.size(); ++i) addStanding(cover, "Cover" + std::to_string(i), map.cover[i]);
  BuiltMap built;
  built.playerSpawns = addPoints(root.createChild("PlayerSpawnPoints"), map.playerSpawns);
  built.botSpawns = addPoints(root.createChild("BotSpawnPoints"), map.botSpawns);
  return built;
}

}  // namespace arena::scenes
