// Saving after a kill: every kill writes the coin balance and the whole
// profile (about 20 keys, of which two or three change). Our store against
// naive ways of doing it on the main thread and against SQLite, all measured
// in the same run. CPU figures of durable saves count every thread of the
// process (cpu_all_us), not just the one the benchmark runs on.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "bench_dir.h"
#include "bot_refill.h"
#include "in_play_arena.h"
#include "match/arena_character.h"
#include "match/spawn_bots.h"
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

// CPU time of the whole process (every thread), in microseconds.
double processCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Reports all-thread CPU per iteration for the loop that `start` began.
void reportCpu(benchmark::State& state, double start) {
  state.counters["cpu_all_us"] = (processCpuMicros() - start) / static_cast<double>(state.iterations());
}

// The keys whose value (or presence) differs between two states of the profile.
std::vector<std::string> changedKeys(const prefs::Entries& before, const prefs::Entries& after) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : after) {
    const auto it = before.find(key);
    if (it == before.end() || !prefs::sameValue(it->second, value)) keys.push_back(key);
  }
  for (const auto& [key, value] : before) {
    if (after.find(key) == after.end()) keys.push_back(key);
  }
  return keys;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// In play a kill comes every few seconds: the game thread's caches have gone
// cold, and the writer has long finished the save before. Spaced kills sleep
// this long (untimed) after each one, and the writer works on its own in the
// gap: nothing waits for it.
constexpr auto kPlaySpacing = std::chrono::milliseconds(5);

// 2,000 spaced kills (ten seconds of sleeping) give a 99th percentile of 20
// samples; the test suite's quick run ($ARENA_BENCH_QUICK) takes 20.
int spacedKills() { return std::getenv("ARENA_BENCH_QUICK") != nullptr ? 20 : 2000; }

// Times each kill with the end of its frame. Arg 0: kills back to back.
// Arg 1: spaced as in play.
void timeKills(benchmark::State& state, Game& game) {
  const bool spaced = state.range(0) == 1;
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    game.kill();
    game.engine.runFrame(16'667);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (spaced) {
      state.PauseTiming();
      std::this_thread::sleep_for(kPlaySpacing);
      state.ResumeTiming();
    }
  }
  state.counters["p50_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}

void killArgs(benchmark::internal::Benchmark* b) { b->ArgName("spaced")->Arg(0); }
void spacedKillArgs(benchmark::internal::Benchmark* b) {
  b->ArgName("spaced")->Arg(1)->Iterations(spacedKills());
}

// Our store, with the real writer thread and file behind it: the kill's
// writes plus the end of its frame, where the snapshot goes to the writer.
// This is everything the main thread pays.
void BM_KillSave_OurStore_MainThread(benchmark::State& state) {
  BenchDir dir;
  prefs::PosixFileSystem fs;
  Game game;
  game.engine.setPersistence(std::make_unique<prefs::FilePersistence>(fs, prefs::ProfilePaths(dir.path())));
  game.engine.saveNow();
  timeKills(state, game);
  if (!game.engine.saveNow()) state.SkipWithError("the writer failed");
}
BENCHMARK(BM_KillSave_OurStore_MainThread)->Apply(killArgs);
BENCHMARK(BM_KillSave_OurStore_MainThread)->Apply(spacedKillArgs);

// Baseline for the one above: the same kill and frame, spaced the same, with
// no persistence at all, so nothing is snapshotted or handed over.
void BM_KillSave_NoPersistence_MainThread(benchmark::State& state) {
  Game game;
  timeKills(state, game);
}
BENCHMARK(BM_KillSave_NoPersistence_MainThread)->Apply(killArgs);
BENCHMARK(BM_KillSave_NoPersistence_MainThread)->Apply(spacedKillArgs);

// Kills as play spaces them (`InPlayArena`: the hardest room as it plays, a
// second of arena frames between two of the player's kills, so the caches are
// as cold as the game leaves them). Arg 1: the real store with its writer
// thread and file; arg 0: no persistence. Timed: the kill as the game makes
// it (the death, its rewards, the profile's save) and the hand-over of the
// snapshot the frame's end would make. The replacement bot is spawned after,
// untimed and reported apart (`spawn_p99_us`): it is the arena's work, not
// the save's. Bots that other bots kill are replaced, as in the speed
// benchmark, so all ten stay in the fight. BM_ColdLines_InPlay is this row's
// floor: what touching a given number of cold lines costs at the same moment.

// The timed part, apart so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*measuredKill*').
[[gnu::noinline]] void measuredKill(Engine& engine, prefs::Persistence* persistence, ArenaCharacter& victim) {
  victim.die("Player");
  if (persistence != nullptr && engine.prefs().dirty()) persistence->submit(engine.prefs().takeSnapshot());
}

void BM_KillSave_InPlay(benchmark::State& state) {
  bench::InPlayArena arena(state.range(0) == 1);
  Engine& engine = arena.engine;
  std::vector<double> micros;
  std::vector<double> spawns;
  for (auto _ : state) {
    arena.gap(state);
    ArenaCharacter* victim = nullptr;
    for (ArenaCharacter* bot : arena.refill->live()) {
      if (bot->SpawnPoint.get() != nullptr) victim = bot;
    }
    if (victim == nullptr) {
      state.SkipWithError("no bot to kill");
      break;
    }
    SpawnBots* spawner = victim->SpawnPoint.get();
    victim->SpawnPoint = nullptr;  // replaced below, untimed
    const auto start = Clock::now();
    measuredKill(engine, arena.persistence, *victim);
    const auto end = Clock::now();
    const double kill = std::chrono::duration<double, std::micro>(end - start).count();
    state.SetIterationTime(kill / 1e6);
    micros.push_back(kill);
    spawner->Spawn();
    spawns.push_back(std::chrono::duration<double, std::micro>(Clock::now() - end).count());
    // A body of the player's kill lies until the match ends; cleared here so
    // that thousands of kills leave the arena as it was.
    engine.destroy(victim->gameObject());
  }
  state.counters["p50_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
  state.counters["spawn_p99_us"] = percentile(spawns, 0.99);
  if (!engine.saveNow()) state.SkipWithError("the writer failed");
}
BENCHMARK(BM_KillSave_InPlay)
    ->ArgName("persist")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(spacedKills())
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The floor under the kill as in play: what touching a given number of cache
// lines that nothing has touched since the last kill costs at the same moment
// (after the same frames and the same pause), half of them code and half
// data, each one's address known only from the one before, as the death's
// calls and loads are. Nothing else runs in the timed part.
constexpr int kColdSlots = 256;
// The data are visited in an order that leaves no stride for a prefetcher to
// follow. The functions lie one after another, each calling its neighbour
// (the compiler places them in the reverse of their calling order), so every
// call is a jump to a line of its own, as the death's calls are.
constexpr int nextCodeSlot(int i) { return (i + 1) % kColdSlots; }
constexpr int nextDataSlot(int i) { return (i * 37 + 5) % kColdSlots; }

// Each function has a 128-byte stretch of its own (its code fits in one line)
// and calls the next slot's.
template <int Slot>
[[gnu::noinline, gnu::aligned(128)]] std::uint64_t coldCodeLine(std::uint64_t x, int left) {
  if (left == 0) return x;
  return coldCodeLine<nextCodeSlot(Slot)>(x * 31 + Slot, left - 1);
}

struct alignas(128) ColdDataLine {
  int next;
};
ColdDataLine coldData[kColdSlots];

[[gnu::noinline]] std::uint64_t touchColdLines(int codeLines, int dataLines) {
  int slot = 0;
  for (int i = 0; i < dataLines; ++i) slot = coldData[slot].next;
  return coldCodeLine<0>(static_cast<std::uint64_t>(slot), codeLines);
}

void BM_ColdLines_InPlay(benchmark::State& state) {
  const auto lines = static_cast<int>(state.range(0));
  for (int i = 0; i < kColdSlots; ++i) coldData[i].next = nextDataSlot(i);
  bench::InPlayArena arena(false);
  std::vector<double> micros;
  for (auto _ : state) {
    arena.gap(state);
    const auto start = Clock::now();
    benchmark::DoNotOptimize(touchColdLines(lines / 2, lines - lines / 2));
    const double took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    state.SetIterationTime(took / 1e6);
    micros.push_back(took);
  }
  state.counters["p50_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_ColdLines_InPlay)
    ->ArgName("lines")
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(spacedKills())
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Our store, until the kill is on the disk.
void BM_KillSave_OurStore_Durable(benchmark::State& state) {
  BenchDir dir;
  prefs::PosixFileSystem fs;
  Game game;
  game.engine.setPersistence(std::make_unique<prefs::FilePersistence>(fs, prefs::ProfilePaths(dir.path())));
  game.engine.saveNow();  // the session's first save, a whole rewrite, is not timed
  const double cpu = processCpuMicros();
  for (auto _ : state) {
    game.kill();
    benchmark::DoNotOptimize(game.engine.saveNow());
  }
  reportCpu(state, cpu);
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

// Baseline: a naive store that rewrites and syncs the whole file each time a
// key changes, on the main thread: one synced rewrite per key the kill changed.
void BM_KillSave_RewriteFileAfterEveryChangedKey(benchmark::State& state) {
  BenchDir dir;
  Game game;
  const std::string file = (dir.path() / "prefs.txt").string();
  prefs::Entries before = game.engine.prefs().entries();
  std::size_t rewrites = 0;
  for (auto _ : state) {
    game.kill();
    const prefs::Entries& now = game.engine.prefs().entries();
    const std::size_t changed = changedKeys(before, now).size();
    for (std::size_t key = 0; key < changed; ++key) {
      const std::string bytes = prefs::encodeProfile(now);
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
        state.SkipWithError("the rewrite failed");
      }
      if (fd >= 0) ::close(fd);
    }
    rewrites += changed;
    before = now;
  }
  state.counters["keys_per_kill"] = static_cast<double>(rewrites) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KillSave_RewriteFileAfterEveryChangedKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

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

// SQLite as a profile store: one table of keys and values, one transaction
// per save, writing only the rows that changed since the save before.
class SqliteStore {
 public:
  SqliteStore(const std::filesystem::path& file, bool full) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &put_, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &drop_, nullptr);
  }
  ~SqliteStore() {
    sqlite3_finalize(put_);
    sqlite3_finalize(drop_);
    sqlite3_close(db_);
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void save(const prefs::Entries& now) {
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& key : changedKeys(before_, now)) {
      const auto it = now.find(key);
      sqlite3_stmt* stmt = it == now.end() ? drop_ : put_;
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (it != now.end()) {
        if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
          sqlite3_bind_int(put_, 2, *i);
        } else if (const auto* f = std::get_if<float>(&it->second)) {
          sqlite3_bind_double(put_, 2, static_cast<double>(*f));
        } else {
          const std::string& text = std::get<std::string>(it->second);
          sqlite3_bind_text(put_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
      }
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    before_ = now;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* drop_ = nullptr;
  prefs::Entries before_;
};

// SQLite, WAL mode, synchronous FULL (arg 1) or NORMAL (arg 0).
void BM_KillSave_SqliteWal(benchmark::State& state) {
  BenchDir dir;
  Game game;
  SqliteStore db(dir.path() / "prefs.db", state.range(0) == 1);
  db.save(game.engine.prefs().entries());  // the whole profile once, untimed, as our store's first rewrite
  const double cpu = processCpuMicros();
  for (auto _ : state) {
    game.kill();
    db.save(game.engine.prefs().entries());
  }
  reportCpu(state, cpu);
}
BENCHMARK(BM_KillSave_SqliteWal)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Our durable save and SQLite's (WAL, synchronous FULL) taking turns, kill
// by kill, on the same disk: a busy disk slows both alike, so each
// repetition compares the two fairly. Wall and all-thread CPU of each. One
// game (an engine is one per process): each store saves every other kill,
// so each save holds the changes of two kills.
void BM_KillSave_DurablePair_OursVsSqliteFull(benchmark::State& state) {
  BenchDir dir;
  prefs::PosixFileSystem fs;
  Game game;
  game.engine.setPersistence(std::make_unique<prefs::FilePersistence>(fs, prefs::ProfilePaths(dir.path())));
  game.engine.saveNow();
  SqliteStore db(dir.path() / "prefs.db", true);
  db.save(game.engine.prefs().entries());
  double oursWall = 0;
  double oursCpu = 0;
  double sqliteWall = 0;
  double sqliteCpu = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    double cpu = processCpuMicros();
    game.kill();
    benchmark::DoNotOptimize(game.engine.saveNow());
    oursWall += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    oursCpu += processCpuMicros() - cpu;

    start = Clock::now();
    cpu = processCpuMicros();
    game.kill();
    db.save(game.engine.prefs().entries());
    sqliteWall += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    sqliteCpu += processCpuMicros() - cpu;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = oursWall / n;
  state.counters["ours_cpu_all_us"] = oursCpu / n;
  state.counters["sqlite_us"] = sqliteWall / n;
  state.counters["sqlite_cpu_all_us"] = sqliteCpu / n;
}
BENCHMARK(BM_KillSave_DurablePair_OursVsSqliteFull)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace arena
