// Match costs: one frame of a fighting arena, and one kill with its save.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "instruction_count.h"
#include "match/arena_body_part.h"
#include "match/arena_character.h"
#include "match/room_controller.h"
#include "match/spawn_bots.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "profile/play_fab_login.h"
#include "scenes/arena_maps.h"
#include "scenes/catalogue.h"
#include "scenes/character_templates.h"
#include "scenes/game_scenes.h"

namespace arena {
namespace {

void fighter(GameObject& root, int side, float health) {
  root.addComponent<ArenaCharacter>().AI_Inteligent = true;
  root.addComponent<Actor>().setSide(side);
  auto& h = root.addComponent<Health>();
  h.maxHealth = health;
  root.addComponent<Rigidbody>();
  GameObject& torso = root.createChild("Torso");
  torso.transform().setLocalPosition({0, 1.2F, 0});
  torso.addComponent<SphereCollider>().setRadius(0.35F);
  torso.addComponent<ArenaBodyPart>();
  GameObject& hand = root.createChild("Rifle");
  hand.addComponent<Weapon>();
  GameObject& holster = root.createChild("Holster");
  root.addComponent<Inventory>().weapons.push_back({"rifle", hand, holster, {}});
  root.addComponent<BotBrain>();
}

// A measured frame, apart so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*measuredArenaFrame*').
[[gnu::noinline]] void measuredArenaFrame(Engine& engine) { engine.runFrame(16'667); }

// Where the bots stand when the frame is measured.
enum class Layout {
  // Rows of ten 4 m apart, the sides alternating: every bot's enemy is 4 m
  // away in the next cell, the best case for the nearest-enemy search.
  Rows,
  // Two camps of rows of ten, 4 m apart, facing each other across 20 m: a bot
  // at the back has its whole camp nearer than any enemy, as a crowd in play.
  TwoCamps,
  // The real maps with their walls and cover, the real bots of the hardest
  // room, one side on each half of the floor.
  Map0,
  Map1,
};

Vec3 placeOnGrid(Layout layout, int i, int bots) {
  const int side = i % 2;
  if (layout == Layout::Rows) return {static_cast<float>(i % 10) * 4.0F, 0, static_cast<float>(i / 10) * 4.0F};
  if (layout == Layout::TwoCamps) {
    const int k = i / 2;
    const float x = static_cast<float>(k % 10) * 4.0F + (side == 0 ? 0.0F : 36.0F + 20.0F);
    return {x, 0, static_cast<float>(k / 10) * 4.0F};
  }
  // On a map: each side on its half, in a grid spread over the floor.
  const scenes::ArenaMap& map = scenes::arenaMap(layout == Layout::Map0 ? 0 : 1);
  const float halfWidth = map.width / 2 - 2, depth = map.depth - 4;
  const int perSide = (bots + 1) / 2;
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perSide) * halfWidth / depth))));
  const int rows = (perSide + columns - 1) / columns;
  const int k = i / 2;
  const float x = (static_cast<float>(k % columns) + 0.5F) * halfWidth / static_cast<float>(columns);
  const float z = (static_cast<float>(k / columns) + 0.5F) * depth / static_cast<float>(rows) - depth / 2;
  return {side == 0 ? -1 - x : 1 + x, 0, z};
}

// One bot to 16 square metres in the grid layouts at every size, so 1,000
// stand in a strip 36 m by 396 m (two of 36 m by 196 m in camps); on a map
// the floor is what it is and the crowd grows denser. Too tough to die while
// measured.
void BM_ArenaFrame(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(0));
  const auto bots = static_cast<int>(state.range(1));
  const bool onMap = layout == Layout::Map0 || layout == Layout::Map1;
  Engine engine;
  scenes::registerTemplates(engine);
  if (onMap) scenes::buildMap(*engine.activeScene(), scenes::arenaMap(layout == Layout::Map0 ? 0 : 1));
  const auto rooms = catalogue::rooms();
  const float skill = rooms.back().botSkill;
  for (int i = 0; i < bots; ++i) {
    // Built as a template copy so that every field is set before it goes live.
    const Template t{"Bot" + std::to_string(i), [side = i % 2, onMap, skill](GameObject& root) {
                       if (onMap) {
                         scenes::buildBot(root, skill);
                         root.requireComponent<Actor>().setSide(side);
                         root.requireComponent<Health>().maxHealth = 1e30F;
                       } else {
                         fighter(root, side, 1e30F);
                       }
                     }};
    engine.instantiate(t, placeOnGrid(layout, i, bots), Quat::identity());
  }
  for (int i = 0; i < 30; ++i) engine.runFrame(16'667);
  const bench::InstructionCounter instructions;
  const auto instructionsBefore = instructions.read();
  for (auto _ : state) measuredArenaFrame(engine);
  if (const auto after = instructions.read(); after && instructionsBefore && state.iterations() > 0) {
    state.counters["instr"] = static_cast<double>(*after - *instructionsBefore) / static_cast<double>(state.iterations());
  }
  std::size_t alive = 0;
  for (Component* c : Character::all(engine)) alive += static_cast<Character*>(c)->alive ? 1U : 0U;
  if (alive != static_cast<std::size_t>(bots)) state.SkipWithError("bots died while measured");
  state.counters["bots"] = bots;
  // Time per bot per frame: flat when the cost grows linearly.
  state.counters["per_bot"] =
      benchmark::Counter(bots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"layout", "bots"})
    ->ArgsProduct({{static_cast<int>(Layout::Rows), static_cast<int>(Layout::TwoCamps), static_cast<int>(Layout::Map0),
                    static_cast<int>(Layout::Map1)},
                   {1, 10, 100, 1000}})
    ->Unit(benchmark::kMicrosecond);

// The player's kill: rewards, the whole-profile save and the replacement bot.
void BM_KillWithSave(benchmark::State& state) {
  Engine engine;
  engine.createObject("Username").addComponent<Text>();
  engine.createObject(std::string(PlayFabLogin::kObjectName)).addComponent<PlayFabLogin>();
  engine.runFrame(16'667);
  GameObject& object = engine.createObject(std::string(RoomController::kObjectName));
  auto& rc = object.addComponent<RoomController>();
  rc.Barprogress = &engine.createObject("A").addComponent<Slider>();
  rc.Barupto = &engine.createObject("B").addComponent<Slider>();
  GameObject& group = engine.createObject("Group");
  group.setActive(false);
  auto& spawner = group.createChild("Spawner").addComponent<SpawnBots>();
  spawner.Bot = std::make_shared<Template>(Template{"Bot", [](GameObject& root) { fighter(root, 1, 100); }});
  spawner.SpawnPoints.push_back(engine.createObject("Point"));
  rc.RoomsList.push_back(RoomList{"Room", 2, 10, 1, 0, group});
  engine.runFrame(16'667);
  engine.runFrame(16'667);
  for (auto _ : state) {
    GameObject& victim = *spawner.BotSpawned;
    victim.requireComponent<ArenaCharacter>().die("Player");
    // Bodies of the player's kills stay in the arena; clear them so that the
    // scene stays the same size however long the benchmark runs.
    state.PauseTiming();
    engine.destroy(victim);
    engine.runFrame(16'667);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KillWithSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
