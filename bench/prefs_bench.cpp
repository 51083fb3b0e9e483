// Costs of keeping the profile: a full durable save (write, fsync, rename,
// folder fsync) of a typical 40-key profile, and what the main thread pays
// at the end of a frame to hand a snapshot to the writer thread.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/prefs/atomic_save.h"
#include "platform/prefs/file_persistence.h"
#include "bench_dir.h"
#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/store.h"

namespace arena::prefs {
namespace {

using bench::BenchDir;

// Coins, levels, unlocked items and settings, as a profile late in the game.
Store fortyKeyStore() {
  Store store;
  for (int i = 0; i < 15; ++i) store.setInt("level." + std::to_string(i) + ".stars", i % 4);
  for (int i = 0; i < 10; ++i) store.setFloat("settings.option" + std::to_string(i), 0.1F * static_cast<float>(i));
  for (int i = 0; i < 14; ++i) store.setString("items.slot" + std::to_string(i), "weapon_laser_mk" + std::to_string(i));
  store.setInt("coins", 123456);
  return store;
}

void BM_PrefsFlush40Keys(benchmark::State& state) {
  BenchDir dir;
  PosixFileSystem fs;
  const ProfilePaths paths(dir.path());
  Store store = fortyKeyStore();
  std::int32_t coins = 0;
  for (auto _ : state) {
    store.setInt("coins", ++coins);
    if (auto failure = saveAtomically(fs, paths, encodeProfile(*store.takeSnapshot()))) {
      state.SkipWithError(failure->describe().c_str());
      break;
    }
  }
}
BENCHMARK(BM_PrefsFlush40Keys)->Unit(benchmark::kMicrosecond);

void BM_PrefsEncode40Keys(benchmark::State& state) {
  const Entries entries = fortyKeyStore().entries();
  for (auto _ : state) benchmark::DoNotOptimize(encodeProfile(entries));
}
BENCHMARK(BM_PrefsEncode40Keys);

void BM_PrefsParse40Keys(benchmark::State& state) {
  const std::string text = encodeProfile(fortyKeyStore().entries());
  for (auto _ : state) benchmark::DoNotOptimize(parseProfile(text));
}
BENCHMARK(BM_PrefsParse40Keys);

// The main thread's whole end-of-frame cost: a change, the snapshot, submit().
void BM_PrefsSnapshotAndSubmit40Keys(benchmark::State& state) {
  BenchDir dir;
  PosixFileSystem fs;
  Store store = fortyKeyStore();
  FilePersistence persistence(fs, ProfilePaths(dir.path()));
  std::int32_t coins = 0;
  for (auto _ : state) {
    store.setInt("coins", ++coins);
    persistence.submit(store.takeSnapshot());
  }
  if (!persistence.waitDurable()) state.SkipWithError("the writer failed");  // after the loop: not timed
}
BENCHMARK(BM_PrefsSnapshotAndSubmit40Keys);

// submit() alone, with the snapshot already taken.
void BM_PrefsSubmit(benchmark::State& state) {
  BenchDir dir;
  PosixFileSystem fs;
  const Snapshot snapshot = fortyKeyStore().takeSnapshot();
  FilePersistence persistence(fs, ProfilePaths(dir.path()));
  for (auto _ : state) persistence.submit(snapshot);
  if (!persistence.waitDurable()) state.SkipWithError("the writer failed");  // after the loop: not timed
}
BENCHMARK(BM_PrefsSubmit);

}  // namespace
}  // namespace arena::prefs
