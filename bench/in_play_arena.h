#pragma once
// The hardest room as play leaves it between two of the player's kills: its
// bots thinking, moving and shooting (kept at full strength), physics, the
// HUD, the match controller and the profile. `gap()` runs the frames between
// two kills with an untimed pause in their middle, in which the profile's
// writer saves, as it does in a second of real play (these frames run
// hundreds of times faster than real time); the frames after the pause leave
// the caches as play leaves them. The player cannot die.

#include <chrono>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "bench_dir.h"
#include "bot_refill.h"
#include "platform/core/engine.h"
#include "platform/prefs/file_persistence.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/shooter/health.h"
#include "profile/keys.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"

namespace arena::bench {

struct InPlayArena {
  static constexpr std::int64_t kFrame = 16'667;
  static constexpr int kFramesBetweenKills = 60;
  // Play sleeps between frames; so does the gap, and the core after it is
  // what the kill meets.
  static constexpr auto kPause = std::chrono::milliseconds(5);

  // `persist`: the real store with its writer thread and file behind it.
  explicit InPlayArena(bool persist) {
    // The game's own front end listens to the log and, without --verbose,
    // shows only errors and notices.
    engine.log().addSink([](LogLevel /*level*/, std::string_view /*line*/) {}, false);
    if (persist) {
      auto file = std::make_unique<prefs::FilePersistence>(fs, prefs::ProfilePaths(dir.path()));
      persistence = file.get();
      engine.setPersistence(std::move(file));
    }
    scenes::install(engine);
    engine.loadScene(scene_names::kBoot);
    while (engine.activeSceneIndex() != scene_names::kLobby) engine.runFrame(kFrame);
    const auto rooms = catalogue::rooms();
    const auto room = rooms.size() - 1;
    engine.prefs().setInt(keys::kRoom, static_cast<std::int32_t>(room));
    engine.loadScene(rooms[room].sceneIndex);
    engine.runFrame(kFrame);
    auto& health = engine.find("Player")->requireComponent<Health>();
    health.maxHealth = health.current = 1e30F;
    refill = std::make_unique<BotRefill>(engine, rooms[room].bots);
    play(600);
    engine.saveNow();
  }

  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.runFrame(kFrame);
      (*refill)();
    }
  }

  // The frames between two kills, the pause untimed.
  void gap(benchmark::State& state) {
    play(kFramesBetweenKills / 2);
    state.PauseTiming();
    std::this_thread::sleep_for(kPause);
    state.ResumeTiming();
    play(kFramesBetweenKills / 2);
  }

  // The store's folder and file system outlive the engine, whose last save
  // they take.
  BenchDir dir;
  prefs::PosixFileSystem fs;
  Engine engine;
  prefs::Persistence* persistence = nullptr;
  std::unique_ptr<BotRefill> refill;  // every bot alive in every frame
};

}  // namespace arena::bench
