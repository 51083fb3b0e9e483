// The whole game headless: booting to the lobby, and simulation speed in the
// hardest room (all its bots fighting the player and each other).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_count.h"
#include "bot_refill.h"
#include "instruction_count.h"
#include "match/arena_character.h"
#include "match/spawn_bots.h"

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

// A measured frame, apart so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*measuredFrame*').
[[gnu::noinline]] void measuredFrame(Engine& engine) { engine.runFrame(kFrame); }

// The hardest room as it plays: all its bots fighting the player and each other.
// The player stands and cannot die; a bot another bot kills is replaced by
// its spawner, as the player's kills are in the match, so all of them stay in
// the fight however long the benchmark runs (the fallen lie five seconds as
// in play). Only the frames are timed. `allocs_per_frame` counts every heap
// allocation of the timed frames, damage numbers included.
void BM_HeadlessHardestRoom(benchmark::State& state) {
  Engine engine;
  bootToLobby(engine);
  const auto rooms = catalogue::rooms();
  const int room = static_cast<int>(rooms.size()) - 1;
  const int bots = rooms[static_cast<std::size_t>(room)].bots;
  engine.prefs().setInt("ROOM", room);
  engine.loadScene(rooms[static_cast<std::size_t>(room)].sceneIndex);
  auto& health = engine.find("Player")->requireComponent<Health>();
  health.maxHealth = health.current = 1e30F;
  bench::BotRefill keepEveryBotInPlay(engine, bots);
  // Ten seconds of play first, so the counts are those of a steady match.
  for (int i = 0; i < 600; ++i) {
    engine.runFrame(kFrame);
    keepEveryBotInPlay();
  }
  std::int64_t frames = 0, aliveSum = 0;
  double seconds = 0;
  const std::uint64_t allocationsBefore = bench::allocationCount();
  std::uint64_t allocationsOutside = 0;
  const bench::InstructionCounter counter;
  std::uint64_t instructions = 0;
  bool counted = true;
  for (auto _ : state) {
    const auto countedBefore = counter.read();
    const auto start = std::chrono::steady_clock::now();
    measuredFrame(engine);
    const auto end = std::chrono::steady_clock::now();
    const auto countedAfter = counter.read();
    if (countedBefore && countedAfter) {
      instructions += *countedAfter - *countedBefore;
    } else {
      counted = false;
    }
    const double frame = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(frame);
    seconds += frame;
    ++frames;
    const std::uint64_t before = bench::allocationCount();
    aliveSum += keepEveryBotInPlay();
    allocationsOutside += bench::allocationCount() - before;
  }
  const auto perFrame = [frames](double v) { return frames > 0 ? v / static_cast<double>(frames) : 0; };
  state.counters["bots"] = bots;
  // Instructions per frame: the same on a busy machine as on a quiet one.
  if (counted) state.counters["instr"] = perFrame(static_cast<double>(instructions));
  state.counters["alive"] = perFrame(static_cast<double>(aliveSum));
  state.counters["allocs_per_frame"] =
      perFrame(static_cast<double>(bench::allocationCount() - allocationsBefore - allocationsOutside));
  // Game seconds simulated per second of frame time.
  state.counters["speed"] = seconds > 0 ? static_cast<double>(frames) * static_cast<double>(kFrame) / 1e6 / seconds : 0;
}
BENCHMARK(BM_HeadlessHardestRoom)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
