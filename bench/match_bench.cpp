// Match costs: one frame of a fighting arena, and one kill with its save.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

namespace arena {
namespace {

void fighter(GameObject& root, int side, float health) {
  root.addComponent<ArenaCharacter>().AI_Inteligent = true;
  root.addComponent<Actor>().side = side;
  auto& h = root.addComponent<Health>();
  h.maxHealth = health;
  root.addComponent<Rigidbody>();
  GameObject& torso = root.createChild("Torso");
  torso.transform().setLocalPosition({0, 1.2F, 0});
  torso.addComponent<SphereCollider>().radius = 0.35F;
  torso.addComponent<ArenaBodyPart>();
  GameObject& hand = root.createChild("Rifle");
  hand.addComponent<Weapon>();
  GameObject& holster = root.createChild("Holster");
  root.addComponent<Inventory>().weapons.push_back({"rifle", hand, holster, {}});
  root.addComponent<BotBrain>();
}

// Bots on two sides in rows of ten, 4 m apart, on an open floor with no walls:
// one bot to 16 square metres at every size, so 1,000 stand in a strip 36 m by
// 396 m. Too tough to die while measured.
void BM_ArenaFrame(benchmark::State& state) {
  const auto bots = static_cast<int>(state.range(0));
  Engine engine;
  for (int i = 0; i < bots; ++i) {
    // Built as a template copy so that every field is set before it goes live.
    const Template t{"Bot" + std::to_string(i), [side = i % 2](GameObject& root) { fighter(root, side, 1e30F); }};
    engine.instantiate(t, {static_cast<float>(i % 10) * 4.0F, 0, static_cast<float>(i / 10) * 4.0F}, Quat::identity());
  }
  for (int i = 0; i < 30; ++i) engine.runFrame(16'667);
  for (auto _ : state) engine.runFrame(16'667);
  std::size_t alive = 0;
  for (Component* c : Character::all(engine)) alive += static_cast<Character*>(c)->alive ? 1U : 0U;
  if (alive != static_cast<std::size_t>(bots)) state.SkipWithError("bots died while measured");
  state.counters["bots"] = bots;
  // Time per bot per frame: flat when the cost grows linearly.
  state.counters["per_bot"] =
      benchmark::Counter(bots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ArenaFrame)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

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
