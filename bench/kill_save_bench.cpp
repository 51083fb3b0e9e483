// Saving after a kill: every kill writes the coin balance and the whole
// profile (about 20 keys). Our store against three ways of doing it on the
// main thread and against SQLite, all measured in the same run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "bench_dir.h"
#include "platform/core/engine.h"
#include "platform/prefs/atomic_save.h"
#include "platform/prefs/file_persistence.h"
#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "profile/keys.h"
#include "profile/play_fab_login.h"

namespace arena {
namespace {

using bench::BenchDir;
using Clock = std::chrono::steady_clock;

// An engine with a started profile: a kill's writes are the game's own.
struct Game {
  Engine engine;
  PlayFabLogin* profile = nullptr;
  Game() {
    profile = &engine.createObject(std::string(PlayFabLogin::kObjectName)).addComponent<PlayFabLogin>();
    engine.runFrame(16'667);
  }
  // What a kill writes: the new balance, then the whole profile offline.
  void kill() {
    profile->XP += 1;
    engine.prefs().setInt(keys::kCoins, engine.prefs().getInt(keys::kCoins) + 10);
    profile->SaveHairNoNet();
  }
};

// Counts flushes of the profile file, to show that a burst of kills in one
// frame reaches the disk as one.
class CountingFileSystem : public prefs::PosixFileSystem {
 public:
  std::error_code syncFile(const std::filesystem::path& file) override {
    ++flushes;
    return prefs::PosixFileSystem::syncFile(file);
  }
  std::error_code syncData(const std::filesystem::path& file) override {
    ++flushes;
    return prefs::PosixFileSystem::syncData(file);
  }
  int flushes = 0;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// Times each kill with the end of its frame. Arg 0: kills back to back.
// Arg 1: spaced, `between` runs untimed after each kill.
template <class Between>
void timeKills(benchmark::State& state, Game& game, Between between) {
  const bool spaced = state.range(0) == 1;
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    game.kill();
    game.engine.runFrame(16'667);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (spaced) {
      state.PauseTiming();
      between();
      state.ResumeTiming();
    }
  }
  state.counters["p50_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}

// Our store: the kill's writes plus the end of its frame, where the snapshot
// goes to the writer thread. This is everything the main thread pays. Back to
// back, most kills come while the writer is busy with an earlier one; spaced,
// as in play, each kill comes after the one before is on the disk.
void BM_KillSave_OurStore_MainThread(benchmark::State& state) {
  BenchDir dir;
  prefs::PosixFileSystem fs;
  Game game;
  game.engine.setPersistence(std::make_unique<prefs::FilePersistence>(fs, prefs::ProfilePaths(dir.path())));
  game.engine.saveNow();
  timeKills(state, game, [&] { game.engine.saveNow(); });
}
BENCHMARK(BM_KillSave_OurStore_MainThread)->ArgName("spaced")->Arg(0)->Arg(1);

// Baseline for the one above: the same kill and frame with no persistence at
// all, so nothing is snapshotted or handed over. Spaced kills sleep about as
// long as waiting for the disk takes above, so caches are as cold.
void BM_KillSave_NoPersistence_MainThread(benchmark::State& state) {
  Game game;
  timeKills(state, game, [] { std::this_thread::sleep_for(std::chrono::microseconds(200)); });
}
BENCHMARK(BM_KillSave_NoPersistence_MainThread)->ArgName("spaced")->Arg(0)->Arg(1);

// Our store, until the kill is on the disk.
void BM_KillSave_OurStore_Durable(benchmark::State& state) {
  BenchDir dir;
  prefs::PosixFileSystem fs;
  Game game;
  game.engine.setPersistence(std::make_unique<prefs::FilePersistence>(fs, prefs::ProfilePaths(dir.path())));
  for (auto _ : state) {
    game.kill();
    benchmark::DoNotOptimize(game.engine.saveNow());
  }
}
BENCHMARK(BM_KillSave_OurStore_Durable)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Ten kills in one frame reach the disk as one write.
void BM_KillSave_BurstOfTenKills(benchmark::State& state) {
  BenchDir dir;
  CountingFileSystem fs;
  Game game;
  game.engine.setPersistence(std::make_unique<prefs::FilePersistence>(fs, prefs::ProfilePaths(dir.path())));
  game.engine.saveNow();
  int bursts = 0;
  const int before = fs.flushes;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) game.kill();
    game.engine.runFrame(16'667);
    game.engine.saveNow();
    ++bursts;
  }
  state.counters["flushes_per_burst"] = static_cast<double>(fs.flushes - before) / bursts;
}
BENCHMARK(BM_KillSave_BurstOfTenKills)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: rewrite and sync the whole file after every key the kill writes.
void BM_KillSave_RewriteFileAfterEveryKey(benchmark::State& state) {
  BenchDir dir;
  prefs::PosixFileSystem fs;
  Game game;
  const std::filesystem::path file = dir.path() / "prefs.txt";
  for (auto _ : state) {
    game.kill();
    // The kill wrote about 20 keys; a naive store pays a synced rewrite for each.
    for (int key = 0; key < 20; ++key) {
      const std::string bytes = prefs::encodeProfile(game.engine.prefs().entries());
      fs.writeFile(file, bytes);
      fs.syncFile(file);
    }
  }
}
BENCHMARK(BM_KillSave_RewriteFileAfterEveryKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: one atomic rewrite per save, done on the main thread.
void BM_KillSave_AtomicRewriteOnMainThread(benchmark::State& state) {
  BenchDir dir;
  prefs::PosixFileSystem fs;
  Game game;
  const prefs::ProfilePaths paths(dir.path());
  for (auto _ : state) {
    game.kill();
    benchmark::DoNotOptimize(prefs::saveAtomically(fs, paths, prefs::encodeProfile(game.engine.prefs().entries())));
  }
}
BENCHMARK(BM_KillSave_AtomicRewriteOnMainThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// SQLite with one transaction per save, in WAL mode, synchronous FULL (arg 1)
// or NORMAL (arg 0).
void BM_KillSave_SqliteWal(benchmark::State& state) {
  BenchDir dir;
  Game game;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path() / "prefs.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, state.range(0) == 1 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
               nullptr);
  sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &put, nullptr);
  for (auto _ : state) {
    game.kill();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int written = 0;
    for (const auto& [key, value] : game.engine.prefs().entries()) {
      if (written++ == 20) break;  // the keys a kill writes
      sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(put, 2, *i);
      } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(put, 2, static_cast<double>(*f));
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(put, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
      sqlite3_step(put);
      sqlite3_reset(put);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
}
BENCHMARK(BM_KillSave_SqliteWal)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace arena
