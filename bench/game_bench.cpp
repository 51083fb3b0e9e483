// The whole game headless: booting to the lobby, and simulation speed in the
// hardest room (ten bots fighting the player).

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/shooter/health.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"

namespace arena {
namespace {

constexpr std::int64_t kFrame = 16'667;

void bootToLobby(Engine& engine) {
  scenes::install(engine);
  engine.loadScene(scene_names::kBoot);
  while (engine.activeSceneIndex() != scene_names::kLobby) engine.runFrame(kFrame);
}

// From an empty engine to the lobby's first frame (the loading screen's
// frames run as fast as they can here).
void BM_BootToLobby(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    bootToLobby(engine);
    engine.runFrame(kFrame);
  }
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond);

void BM_HeadlessHardestRoom(benchmark::State& state) {
  Engine engine;
  bootToLobby(engine);
  const auto rooms = catalogue::rooms();
  const int room = static_cast<int>(rooms.size()) - 1;
  engine.prefs().setInt("ROOM", room);
  engine.loadScene(rooms[static_cast<std::size_t>(room)].sceneIndex);
  for (int i = 0; i < 3; ++i) engine.runFrame(kFrame);
  // The player stands and cannot die, so the bots keep fighting while measured.
  auto& health = engine.find("Player")->requireComponent<Health>();
  health.maxHealth = health.current = 1e30F;
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine.runFrame(kFrame);
    ++frames;
  }
  state.counters["bots"] = static_cast<double>(rooms[static_cast<std::size_t>(room)].bots);
  // Game seconds simulated per second of wall time.
  state.counters["speed"] =
      benchmark::Counter(static_cast<double>(frames) * static_cast<double>(kFrame) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessHardestRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
