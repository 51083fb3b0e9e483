// The whole game headless: booting to the lobby, and simulation speed in the
// hardest room (all its bots fighting the player and each other).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "app/autopilot.h"
#include "app/simulate_kit.h"
#include "bot_refill.h"
#include "instruction_count.h"
#include "match/arena_character.h"
#include "match/room_controller.h"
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

// Into the hardest room with the player at the autopilot's controls, as a
// headless match starts: the profile owns the room's entry kit and its fee,
// and the autopilot pays it in the lobby.
void enterWithTheAutopilot(Engine& engine, int room) {
  const app::Kit kit = app::resolveKit(app::KitSpec{}, room);
  app::ownKit(engine.prefs(), kit, catalogue::rooms()[static_cast<std::size_t>(room)].entryFee);
  scenes::install(engine);
  Autopilot& pilot = engine.keptAlive().create("Autopilot").addComponent<Autopilot>();
  pilot.plan = AutopilotPlan{.matches = 1,
                             .room = room,
                             .matchSeconds = 1e9,
                             .seed = 1,
                             .handSlot = kit.handSlot(),
                             .homeAfterLast = false};
  pilot.say = [](const std::string&) {};
  engine.loadScene(scene_names::kBoot);
  const int arena = catalogue::rooms()[static_cast<std::size_t>(room)].sceneIndex;
  while (engine.activeSceneIndex() != arena) engine.runFrame(kFrame);
}

// The hardest room as it plays: all its bots fighting the player and each
// other. Arg `player:1`: the player as in play, the autopilot moving, aiming,
// firing and killing with the room's entry kit, and the match replacing its
// kills; `player:0`: the player stands and never fires. Either way the
// player cannot die, and a bot another bot kills is replaced by its spawner,
// so every bot stays in the fight however long the benchmark runs (the
// fallen lie five seconds as in play). Only the frames are timed.
// `allocs_per_frame` counts every heap allocation of the timed frames,
// damage numbers included; `kills_per_min`, the player's, per game minute.
void BM_HeadlessHardestRoom(benchmark::State& state) {
  const bool fighting = state.range(0) == 1;
  Engine engine(EngineConfig{.seed = 1});
  engine.device().setReachability(Reachability::NotReachable);
  const auto rooms = catalogue::rooms();
  const int room = static_cast<int>(rooms.size()) - 1;
  const int bots = rooms[static_cast<std::size_t>(room)].bots;
  if (fighting) {
    enterWithTheAutopilot(engine, room);
  } else {
    bootToLobby(engine);
    engine.prefs().setInt("ROOM", room);
    engine.loadScene(rooms[static_cast<std::size_t>(room)].sceneIndex);
  }
  auto& health = engine.find("Player")->requireComponent<Health>();
  health.maxHealth = health.current = 1e30F;
  bench::BotRefill keepEveryBotInPlay(engine, bots);
  // Ten seconds of play first, so the counts are those of a steady match.
  for (int i = 0; i < 600; ++i) {
    engine.runFrame(kFrame);
    keepEveryBotInPlay();
  }
  const auto playerKills = [&engine] {
    const GameObject* controller = engine.find("RoomController");
    return controller != nullptr ? controller->requireComponent<RoomController>().Kills : 0;
  };
  const std::int32_t killsBefore = playerKills();
  std::int64_t frames = 0, aliveSum = 0;
  double seconds = 0;
  const bench::InstructionCounter counter;
  std::uint64_t instructions = 0;
  bool counted = true;
  // Split by whether the player killed in the frame: the match builds the
  // fallen bot's replacement then, a new object tree.
  std::int64_t killFrames = 0, killsInThem = 0;
  // Each frame's own, from just before it starts to just after it ends: the
  // benchmark's set-up, counters and refills between frames are not counted.
  std::uint64_t frameAllocations = 0, killFrameAllocations = 0;
  // The match's number of the last kill whose frame allocated: the first
  // replacements of a match may, while fallen bodies have yet to give theirs back.
  std::int32_t lastAllocatingKill = 0;
  // Every frame's time, for the slow frames' share (path searches, kills).
  std::vector<double> frameTimes;
  frameTimes.reserve(1 << 20);
  for (auto _ : state) {
    const std::int32_t killsAtStart = playerKills();
    const std::uint64_t allocationsAtStart = bench::allocationCount();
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
    frameAllocations += before - allocationsAtStart;
    if (playerKills() != killsAtStart) {
      ++killFrames;
      killsInThem += playerKills() - killsAtStart;
      killFrameAllocations += before - allocationsAtStart;
      if (before != allocationsAtStart) lastAllocatingKill = playerKills();
    }
    frameTimes.push_back(frame);
    aliveSum += keepEveryBotInPlay();
  }
  const auto perFrame = [frames](double v) { return frames > 0 ? v / static_cast<double>(frames) : 0; };
  state.counters["bots"] = bots;
  // Instructions per frame: the same on a busy machine as on a quiet one.
  if (counted) state.counters["instr"] = perFrame(static_cast<double>(instructions));
  state.counters["alive"] = perFrame(static_cast<double>(aliveSum));
  state.counters["allocs_per_frame"] = perFrame(static_cast<double>(frameAllocations));
  // Per player kill in the frames that had one; per frame in all the others.
  state.counters["allocs_per_kill"] =
      killsInThem > 0 ? static_cast<double>(killFrameAllocations) / static_cast<double>(killsInThem) : 0;
  const std::int64_t quietFrames = frames - killFrames;
  state.counters["allocs_other_frames"] =
      quietFrames > 0 ? static_cast<double>(frameAllocations - killFrameAllocations) / static_cast<double>(quietFrames) : 0;
  state.counters["last_allocating_kill"] = lastAllocatingKill;
  state.counters["kills"] = playerKills();
  state.counters["kills_per_min"] = perFrame(static_cast<double>(playerKills() - killsBefore)) * 3600;
  if (!frameTimes.empty()) {
    const auto at = frameTimes.begin() + static_cast<std::ptrdiff_t>(frameTimes.size() * 99 / 100);
    std::nth_element(frameTimes.begin(), at, frameTimes.end());
    state.counters["p99_us"] = *at * 1e6;
  }
  // Game seconds simulated per second of frame time.
  state.counters["speed"] = seconds > 0 ? static_cast<double>(frames) * static_cast<double>(kFrame) / 1e6 / seconds : 0;
}
// $ARENA_BENCH_FRAMES fixes the number of measured frames, so that two
// builds are compared on the very same frames of the same seeded match.
void fixedFrames(benchmark::internal::Benchmark* b) {
  if (const char* frames = std::getenv("ARENA_BENCH_FRAMES"); frames != nullptr) b->Iterations(std::atoll(frames));
}
BENCHMARK(BM_HeadlessHardestRoom)
    ->ArgName("player")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Apply(fixedFrames);

}  // namespace
}  // namespace arena
