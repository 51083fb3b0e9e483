// The real `arena` binary started as a player or a script starts it: the
// time from fork and exec to the lobby's first frame, on an empty and on an
// existing profile, and the peak memory of a headless match in the hardest
// room.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench_dir.h"
#include "scenes/catalogue.h"

namespace arena {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A process's peak resident size, in KiB, from /proc (0 when unreadable).
long peakResidentKb(pid_t pid) {
  long kb = 0;
  if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    }
    std::fclose(f);
  }
  return kb;
}

// Starts `argv` with its output on the pipe `ends` and its errors discarded,
// traced if asked. vfork, not fork: a forked child would first copy the page
// tables of this process, which grows to hundreds of megabytes over a
// benchmark run, and that copy (10-20 ms late in a run) is no part of
// starting the game. The child only makes system calls until its exec, and
// this function holds no object that the shared stack could spoil.
[[gnu::noinline]] pid_t startChild(char* const* argv, const int ends[2], bool traced) {
  const pid_t pid = vfork();
  if (pid == 0) {
    dup2(ends[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(ends[0]);
    close(ends[1]);
    if (traced) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[0], argv);
    _exit(127);
  }
  return pid;
}

// `arena` with these arguments, its output on a pipe, its errors discarded.
// With `watchPeak` it runs traced, so that it stops once on its way out with
// its memory still there, and its own high-water mark is read then: a forked
// child's ru_maxrss would also count the bench's pages it was forked with.
class ArenaProcess {
 public:
  struct End {
    int exitCode = -1;  // -1: killed by a signal
    long peakRssKb = 0;
  };

  explicit ArenaProcess(const std::vector<std::string>& args, bool watchPeak = false) : traced_(watchPeak) {
    int ends[2];
    if (pipe(ends) != 0) return;
    std::vector<char*> argv;
    std::string program = ARENA_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = startChild(argv.data(), ends, traced_);
    close(ends[1]);
    out_ = ends[0];
    if (traced_ && pid_ > 0) {
      // It stops at its exec; from there on only its exit stops it.
      int status = 0;
      if (waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status)) {
        ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
        ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
      }
    }
  }
  ArenaProcess(const ArenaProcess&) = delete;
  ArenaProcess& operator=(const ArenaProcess&) = delete;
  ~ArenaProcess() {
    if (pid_ > 0) finish();
  }

  bool started() const { return pid_ > 0 && out_ >= 0; }
  // Everything it has printed so far.
  const std::string& output() const { return seen_; }

  // Reads its output until a line starting with `prefix` has come; false if it ended first.
  bool waitForLine(std::string_view prefix) {
    while (true) {
      for (std::size_t at = 0; at < seen_.size(); ++at) {
        const std::size_t end = seen_.find('\n', at);
        if (end == std::string::npos) break;
        if (std::string_view(seen_).substr(at, end - at).starts_with(prefix)) return true;
        at = end;
      }
      if (!readMore()) return false;
    }
  }

  // Reads the rest of its output and waits for it to end.
  End finish() {
    if (traced_) return finishTraced();
    End end;
    if (out_ >= 0) {
      while (readMore()) {
      }
      close(out_);
      out_ = -1;
    }
    int status = 0;
    rusage usage{};
    if (pid_ > 0 && wait4(pid_, &status, 0, &usage) == pid_) {
      end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      end.peakRssKb = usage.ru_maxrss;
    }
    pid_ = -1;
    return end;
  }

 private:
  bool readMore() {
    if (out_ < 0) return false;
    char buf[4096];
    const ssize_t got = read(out_, buf, sizeof buf);
    if (got <= 0) return false;
    seen_.append(buf, static_cast<std::size_t>(got));
    return true;
  }

  // Its output stays open while it waits at the exit stop, so reading and
  // waiting take turns.
  End finishTraced() {
    End end;
    int status = 0;
    while (pid_ > 0) {
      pollfd ready{out_, POLLIN, 0};
      if (out_ >= 0 && poll(&ready, 1, 1) > 0 && !readMore()) {
        close(out_);
        out_ = -1;
      }
      const pid_t got = waitpid(pid_, &status, out_ >= 0 ? WNOHANG : 0);
      if (got != pid_) continue;
      if (WIFSTOPPED(status)) {
        const bool leaving = (status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8));
        if (leaving) end.peakRssKb = peakResidentKb(pid_);
        const int pass = leaving || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
        ptrace(PTRACE_CONT, pid_, nullptr, reinterpret_cast<void*>(static_cast<std::intptr_t>(pass)));
        continue;
      }
      end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    while (readMore()) {
    }
    if (out_ >= 0) close(out_);
    out_ = -1;
    return end;
  }

  bool traced_ = false;
  pid_t pid_ = -1;
  int out_ = -1;
  std::string seen_;
};

std::vector<std::string> bootArgs(const bench::BenchDir& dir) {
  return {"play", "--headless", "--matches", "0", "--seed", "1", "--profile", dir.path().string()};
}

// From fork and exec until the lobby's first frame has run: `--matches 0`
// prints the lobby line in that frame and quits. The quit (its last save,
// the writer thread's end) is the `to_exit_ms` counter.
void BM_StartToLobby(benchmark::State& state, bool existingProfile) {
  std::optional<bench::BenchDir> kept;
  if (existingProfile) {
    kept.emplace();
    ArenaProcess(bootArgs(*kept)).finish();
  }
  double toExit = 0;
  for (auto _ : state) {
    std::optional<bench::BenchDir> fresh;
    if (!existingProfile) fresh.emplace();
    const bench::BenchDir& dir = existingProfile ? *kept : *fresh;
    const auto start = Clock::now();
    ArenaProcess arena(bootArgs(dir));
    const bool reached = arena.started() && arena.waitForLine("lobby:");
    state.SetIterationTime(secondsSince(start));
    const ArenaProcess::End end = arena.finish();
    toExit += secondsSince(start);
    if (!reached || end.exitCode != 0) {
      state.SkipWithError(("arena did not reach the lobby, exit code " + std::to_string(end.exitCode)).c_str());
      break;
    }
  }
  state.counters["to_exit_ms"] = benchmark::Counter(toExit * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_StartToLobby, empty_profile, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToLobby, existing_profile, true)->UseManualTime()->Unit(benchmark::kMillisecond);

// One full headless match in the hardest room (until the player falls or the
// 180 s of game time are up), from a new profile given the fee. The time is
// the whole process; `peak_rss_mb` is the largest high-water mark of its
// resident memory, read as it exits.
void BM_HeadlessMatchPeakRss(benchmark::State& state) {
  const auto rooms = catalogue::rooms();
  const std::string room = std::to_string(rooms.size() - 1);
  const std::string fee = std::to_string(rooms.back().entryFee);
  long peakKb = 0;
  for (auto _ : state) {
    bench::BenchDir dir;
    const std::string profile = dir.path().string();
    if (ArenaProcess({"prefs", "set", "COINS", "int", fee, "--profile", profile}).finish().exitCode != 0) {
      state.SkipWithError("arena prefs set failed");
      break;
    }
    const auto start = Clock::now();
    ArenaProcess arena({"play", "--headless", "--matches", "1", "--room", room, "--seed", "1", "--profile", profile},
                       true);
    const ArenaProcess::End end = arena.finish();
    state.SetIterationTime(secondsSince(start));
    if (end.exitCode != 0) {
      state.SkipWithError(("the match ended with exit code " + std::to_string(end.exitCode)).c_str());
      break;
    }
    peakKb = std::max(peakKb, end.peakRssKb);
  }
  if (peakKb <= 0) state.SkipWithError("the game's peak memory could not be read");
  state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_HeadlessMatchPeakRss)->UseManualTime()->Unit(benchmark::kMillisecond);

// The last line a run printed: its result.
std::string lastLine(const std::string& out) {
  const std::size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const std::size_t start = out.rfind('\n', end);
  return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The whole program from outside: `arena play --headless --matches 3` in the
// hardest room, from exec to exit (boot, lobby, three matches, the scene
// switches, the saves), against the same run with `--paced`, which is run
// once first and must end with the same result line. `vs_paced` is the paced
// run's wall time over this one's. The test suite's quick pass
// ($ARENA_BENCH_QUICK) plays one-second matches so as not to wait minutes.
//
// `everything_but_the_fights`: the same three matches cut to one second of
// fighting each (and coins for all three fees whatever they earn), so what
// is left is the start, the boot, the lobby's builds, the switches, the
// results panels and the exit: the program's own share of the whole run.
void BM_WholeProgramHardestRoom(benchmark::State& state, const char* matchSeconds, int fees) {
  const auto rooms = catalogue::rooms();
  const bool quick = std::getenv("ARENA_BENCH_QUICK") != nullptr;
  const std::vector<std::string> args{"play", "--headless", "--matches", "3", "--room", std::to_string(rooms.size() - 1),
                                      "--seed", "1", "--match-seconds", quick ? "1" : matchSeconds};
  auto run = [&](bool paced, double& seconds) {
    bench::BenchDir dir;
    const std::string coins = std::to_string(fees * rooms.back().entryFee);
    if (ArenaProcess({"prefs", "set", "COINS", "int", coins, "--profile", dir.path().string()}).finish().exitCode != 0) {
      return std::string("prefs set failed");
    }
    std::vector<std::string> full = args;
    full.insert(full.end(), {"--profile", dir.path().string()});
    if (paced) full.push_back("--paced");
    const auto start = Clock::now();
    ArenaProcess arena(full);
    arena.finish();
    seconds = secondsSince(start);
    return lastLine(arena.output());
  };
  // The library calls this function more than once (to size the batch,
  // then to measure it): the paced run, minutes long, is made once per
  // kind of run in the process and its result kept.
  static std::map<std::string, std::pair<std::string, double>> pacedRuns;
  const std::string kind = std::string(quick ? "1" : matchSeconds) + "/" + std::to_string(fees);
  if (pacedRuns.find(kind) == pacedRuns.end()) {
    double seconds = 0;
    std::string result = run(true, seconds);
    pacedRuns.emplace(kind, std::pair{std::move(result), seconds});
  }
  const auto& [pacedResult, pacedSeconds] = pacedRuns.at(kind);
  double fastSeconds = 0;
  for (auto _ : state) {
    double seconds = 0;
    const std::string result = run(false, seconds);
    state.SetIterationTime(seconds);
    fastSeconds += seconds;
    if (result != pacedResult || result.rfind("result ", 0) != 0) {
      state.SkipWithError(("the fast run ended with \"" + result + "\", the paced one with \"" + pacedResult + "\"").c_str());
      break;
    }
  }
  state.counters["paced_s"] = pacedSeconds;
  state.counters["vs_paced"] =
      fastSeconds > 0 ? pacedSeconds * static_cast<double>(state.iterations()) / fastSeconds : 0;
}
BENCHMARK_CAPTURE(BM_WholeProgramHardestRoom, full_matches, "180", 3)->UseManualTime()->Unit(benchmark::kMillisecond);
// The quick pass already plays one-second matches above: it would only wait
// through a second paced run here.
[[maybe_unused]] const benchmark::internal::Benchmark* const kButTheFights =
    std::getenv("ARENA_BENCH_QUICK") != nullptr
        ? nullptr
        : benchmark::RegisterBenchmark("BM_WholeProgramHardestRoom/everything_but_the_fights",
                                       [](benchmark::State& state) { BM_WholeProgramHardestRoom(state, "1", 10); })
              ->UseManualTime()
              ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arena
