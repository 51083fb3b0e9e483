#include "app/render/arena_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/render/models.h"
#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/character.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/third_person_input.h"
#include "platform/shooter/weapon.h"
#include "scenes/arena_maps.h"

namespace arena::render {
namespace {

constexpr float kTile = 4;               // metres: the floor's checks, so movement reads
constexpr double kTracerSeconds = 0.08;  // game time a shot's line stays
constexpr double kFlashSeconds = 0.05;
constexpr double kSparkSeconds = 0.15;
constexpr float kCrateTop = 2.0F;        // below this a box is low cover (a crate)

constexpr Color kGround{0.42F, 0.45F, 0.36F, 1};
constexpr Color kFloorA{0.56F, 0.53F, 0.45F, 1};
constexpr Color kFloorB{0.52F, 0.49F, 0.42F, 1};
constexpr Color kWall{0.58F, 0.58F, 0.6F, 1};
constexpr Color kCrate{0.62F, 0.44F, 0.24F, 1};
constexpr Color kContainer{0.22F, 0.38F, 0.52F, 1};
constexpr Color kHills{0.38F, 0.44F, 0.40F, 1};
constexpr Color kTracer{1.0F, 0.93F, 0.55F, 0.85F};
constexpr Color kFlash{1.0F, 0.75F, 0.3F, 0.9F};
constexpr Color kSpark{1.0F, 0.55F, 0.2F, 0.95F};
constexpr Color kDust{0.8F, 0.78F, 0.7F, 0.8F};

constexpr std::array kSides{Color{0.25F, 0.55F, 1.0F, 1}, Color{0.92F, 0.25F, 0.22F, 1}};
constexpr Color kOtherSide{0.95F, 0.75F, 0.20F, 1};

// How a weapon in hand is held: out past the torso, resting on the hand.
struct Grip {
  Vec3 at;
  float yaw;    // degrees, muzzle outwards
  float scale;
};
constexpr Grip kHeld{{0.36F, 1.37F, 0.42F}, 0, 1};
// The player is seen from behind the right shoulder, so a gun pointing
// straight ahead shows only its butt, behind the arm. Turned a little
// outwards (the aim converges on the crosshair, right of the body, anyway)
// and drawn larger, it shows its side, clear of the arm; the shot still
// leaves the eye, so play is the same.
constexpr Grip kShoulderHeld{{0.40F, 1.40F, 0.38F}, 14, 1.4F};

glm::mat4 beam(Vec3 from, Vec3 to, float width) {
  const Vec3 d = to - from;
  const float length = d.length();
  const Vec3 z = length > 1e-4F ? d / length : Vec3{0, 0, 1};
  Vec3 x = cross({0, 1, 0}, z).normalized();
  if (x.length() < 0.5F) x = {1, 0, 0};
  const Vec3 y = cross(z, x);
  const Vec3 c = (from + to) * 0.5F;
  return glm::mat4{x.x * width, x.y * width, x.z * width, 0, y.x * width, y.y * width, y.z * width, 0,
                   z.x * length, z.y * length, z.z * length, 0, c.x, c.y, c.z, 1};
}

void addGround(WorldBatch& batch, const PhysicsWorld& physics) {
  // Land beyond the walls as far as the fog, and hills on the horizon, so no void shows.
  batch.add(Material::Lit, Shape::Box, placement({0, -0.35F, 0}, {}, {600, 0.5F, 600}), kGround);
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 0.5236F + 0.2F;
    const float r = 150 + 25 * static_cast<float>(i % 3);
    const float h = 18 + 9 * static_cast<float>((i * 7) % 4);
    batch.add(Material::Lit, Shape::Cone, placement({r * std::cos(a), h / 2 - 1, r * std::sin(a)}, {}, {70, h, 70}),
              kHills);
  }
  for (const BoxCollider* box : physics.boxes()) {
    const Vec3 lo = box->worldMin(), hi = box->worldMax();
    if (box->blocksBodies) {
      const Vec3 size = hi - lo, centre = (lo + hi) * 0.5F;
      const bool wall = size.y >= scenes::kWallHeight - 0.01F;
      const bool crate = size.y < kCrateTop;
      const Color c = wall ? kWall : crate ? kCrate : kContainer;
      batch.add(Material::Lit, Shape::Box, placement(centre, {}, size), c);
      if (crate) {
        // A crate's frame: dark boards round its top and down its corners.
        const Color board{c.r * 0.6F, c.g * 0.6F, c.b * 0.6F, 1};
        batch.add(Material::Lit, Shape::Box, placement({centre.x, hi.y, centre.z}, {}, {size.x + 0.04F, 0.08F, size.z + 0.04F}), board);
        batch.add(Material::Lit, Shape::Box, placement(centre, {}, {size.x + 0.04F, 0.1F, size.z + 0.04F}), board);
      } else if (!wall) {
        // A container's ribs, so its long faces read as corrugated steel.
        const bool alongX = size.x >= size.z;
        const float span = alongX ? size.x : size.z;
        const int ribs = std::max(2, static_cast<int>(span / 0.6F));
        for (int i = 1; i < ribs; ++i) {
          const float t = -span / 2 + span * static_cast<float>(i) / static_cast<float>(ribs);
          const Vec3 at = alongX ? Vec3{centre.x + t, centre.y, centre.z} : Vec3{centre.x, centre.y, centre.z + t};
          const Vec3 rib = alongX ? Vec3{0.08F, size.y - 0.1F, size.z + 0.06F} : Vec3{size.x + 0.06F, size.y - 0.1F, 0.08F};
          batch.add(Material::Lit, Shape::Box, placement(at, {}, rib), {c.r * 0.8F, c.g * 0.8F, c.b * 0.8F, 1});
        }
        batch.add(Material::Lit, Shape::Box, placement({centre.x, hi.y, centre.z}, {}, {size.x + 0.08F, 0.08F, size.z + 0.08F}),
                  {c.r * 1.2F, c.g * 1.2F, c.b * 1.2F, 1});
      } else {
        batch.add(Material::Lit, Shape::Box, placement({centre.x, hi.y, centre.z}, {}, {size.x + 0.1F, 0.12F, size.z + 0.1F}),
                  {0.48F, 0.48F, 0.5F, 1});
      }
      continue;
    }
    // The floor in checks.
    for (float x = lo.x; x < hi.x - 0.01F; x += kTile) {
      for (float z = lo.z; z < hi.z - 0.01F; z += kTile) {
        const float w = std::min(kTile, hi.x - x), d = std::min(kTile, hi.z - z);
        const bool even = (static_cast<int>(std::floor(x / kTile)) + static_cast<int>(std::floor(z / kTile))) % 2 == 0;
        batch.add(Material::Lit, Shape::Box, placement({x + w / 2, hi.y - 0.05F, z + d / 2}, {}, {w, 0.1F, d}),
                  even ? kFloorA : kFloorB);
      }
    }
  }
}

// The body, standing or fallen, with its weapon in hand and the rest holstered.
void addFighter(WorldBatch& batch, const Character& character, const ThirdPersonInput* input, double now,
                float fallen) {
  const GameObject& object = character.gameObject();
  const Transform& t = object.transform();
  const auto* actor = object.getComponent<Actor>();
  const Looks looks = readLooks(object.findChild("Model"), sideColor(actor != nullptr ? actor->side() : -1));
  // A death falls backwards about the heels, coming to lie on the floor.
  const float fall = fallen * fallen;
  const glm::mat4 root = placement(t.position() + Vec3{0, 0.17F * fall, -0.1F * fall},
                                   t.rotation() * Quat::euler(-90 * fall, 0, 0), {1, 1, 1});
  addCharacter(batch, root, looks, 1.0F - 0.3F * fallen);
  if (!character.alive) return;

  addHolstered(batch, root, object.findChild("Holsters"));
  const auto* inventory = object.getComponent<Inventory>();
  const Weapon* weapon = inventory != nullptr ? inventory->currentWeapon() : nullptr;
  if (weapon == nullptr) return;
  // The player's gun follows the look up and down.
  const Grip& held = input != nullptr ? kShoulderHeld : kHeld;
  const Quat aim = Quat::euler(input != nullptr ? input->pitch() : 0, held.yaw, 0);
  const glm::mat4 grip = root * placement(held.at, aim, {held.scale, held.scale, held.scale});
  const float muzzle = addWeapon(batch, grip, weapon->gameObject().name());
  const double age = now - weapon->lastShotTime();
  if (weapon->lastShot().fired && age >= 0 && age < kFlashSeconds && !weapon->melee) {
    const float s = 0.18F + 0.25F * static_cast<float>(age / kFlashSeconds);
    batch.add(Material::Glow, Shape::Sphere, grip * placement({0, 0.01F, muzzle + 0.08F}, {}, {s, s, s * 1.6F}), kFlash);
  }
}

void addShots(WorldBatch& batch, const std::vector<Component*>& characters, double now) {
  for (const Component* c : characters) {
    const auto* inventory = c->gameObject().getComponent<Inventory>();
    const Weapon* weapon = inventory != nullptr ? inventory->currentWeapon() : nullptr;
    if (weapon == nullptr || !weapon->lastShot().fired) continue;
    const double age = now - weapon->lastShotTime();
    if (age < 0 || age >= kSparkSeconds) continue;
    const ShotResult& shot = weapon->lastShot();
    if (age < kTracerSeconds && !weapon->melee) {
      // The line starts a little ahead of the eye, so it seems to leave the muzzle.
      const Vec3 d = (shot.to - shot.from).normalized();
      batch.add(Material::Glow, Shape::Box, beam(shot.from + d * 0.8F, shot.to, 0.035F), kTracer);
    }
    const float grow = 0.12F + 0.5F * static_cast<float>(age / kSparkSeconds);
    const Color spark = shot.hitBody ? kSpark : kDust;
    batch.add(Material::Glow, Shape::Sphere, placement(shot.to, {}, {grow, grow, grow}),
              {spark.r, spark.g, spark.b, spark.a * (1 - static_cast<float>(age / kSparkSeconds))});
  }
}

}  // namespace

Color sideColor(int side) {
  return side >= 0 && static_cast<std::size_t>(side) < kSides.size() ? kSides[static_cast<std::size_t>(side)] : kOtherSide;
}

float Falls::progress(const Character& character, double now) {
  if (character.alive) {
    // A body that stands again (a character reused at this address) starts afresh.
    if (const auto found = since_.find(&character); found != since_.end()) since_.erase(found);
    return 0;
  }
  const double since = since_.try_emplace(&character, now).first->second;
  return static_cast<float>(std::clamp((now - since) / kSeconds, 0.0, 1.0));
}

void addArena(WorldBatch& batch, Engine& engine, double now, Falls& falls) {
  addGround(batch, engine.physics());
  const std::vector<Component*>& characters = Character::all(engine);
  // Only the player has a look of its own; searching every bot's tree for one would cost more than drawing it.
  const GameObject* player = engine.find(ArenaCharacter::kPlayerName);
  const auto* input = player != nullptr ? player->getComponentInChildren<ThirdPersonInput>() : nullptr;
  for (const Component* c : characters) {
    const auto* character = dynamic_cast<const Character*>(c);
    if (character == nullptr) continue;
    addFighter(batch, *character, &character->gameObject() == player ? input : nullptr, now,
               falls.progress(*character, now));
  }
  addShots(batch, characters, now);
}

}  // namespace arena::render
