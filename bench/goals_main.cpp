// The benchmark program's entry point: runs the benchmarks as usual, then
// prints the play figures against their goals, each beside its baseline from
// the same run (or, where the baseline is the code as it was, the figure
// recorded then, so marked).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Forwards to the console and keeps each benchmark's figures by name: the
// median of repetitions when there are any, else the single run.
class Collector : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a file or a pipe gets plain text.
  Collector() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.aggregate_name == "median" || (run.aggregate_name.empty() && !medians_.contains(name))) {
        runs_[name] = run;
        if (run.aggregate_name == "median") medians_[name] = true;
      }
    }
  }

  std::optional<double> time(const std::string& name) const {
    const auto it = runs_.find(name);
    if (it == runs_.end()) return std::nullopt;
    return it->second.GetAdjustedRealTime();
  }
  std::optional<double> counter(const std::string& name, const std::string& key) const {
    const auto it = runs_.find(name);
    if (it == runs_.end()) return std::nullopt;
    const auto c = it->second.counters.find(key);
    if (c == it->second.counters.end()) return std::nullopt;
    return c->second.value;
  }

 private:
  std::map<std::string, Run> runs_;
  std::map<std::string, bool> medians_;
};

std::string shown(std::optional<double> v, const char* unit, const char* missing = "not run") {
  if (!v) return missing;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4g%s", *v, unit);
  return buf;
}

void row(const char* what, std::optional<double> measured, const char* unit, bool atMost, double goal,
         const std::string& baseline) {
  const char* met = !measured ? "-" : (atMost ? *measured <= goal : *measured >= goal) ? "yes" : "NO";
  char goalText[64];
  std::snprintf(goalText, sizeof goalText, "%s %.4g%s", atMost ? "<=" : ">=", goal, unit);
  std::printf("%-58s %14s %12s  %-3s  %s\n", what, shown(measured, unit).c_str(), goalText, met, baseline.c_str());
}

// A figure shown for its reading, with no goal of its own.
// Instruction counts need the processor's counter, which virtual machines often lack.
void info(const char* what, std::optional<double> measured, const char* unit, const std::string& baseline,
          const char* missing = "no counter") {
  std::printf("%-58s %14s %12s  %-3s  %s\n", what, shown(measured, unit, missing).c_str(), "-", "",
              baseline.c_str());
}

std::optional<double> ratio(std::optional<double> a, std::optional<double> b) {
  if (!a || !b || *b <= 0) return std::nullopt;
  return *a / *b;
}

void report(const Collector& c) {
  std::printf("\nPlay figures against their goals (machine shared: compare within this run)\n");
  std::printf("%-58s %14s %12s  %-3s  %s\n", "figure", "measured", "goal", "met", "baseline");
  // As in play the player fights; the standing player is the baseline.
  const std::string room = "BM_HeadlessHardestRoom/player:1/manual_time";
  const std::string standing = "BM_HeadlessHardestRoom/player:0/manual_time";
  row("hardest room, all bots alive, player fighting: speed", c.counter(room, "speed"), "x", false,
      5000, "player standing: " + shown(c.counter(standing, "speed"), "x"));
  info("  instructions per frame", c.counter(room, "instr"), "",
       "player standing: " + shown(c.counter(standing, "instr"), "", "no counter"));
  row("allocations per arena frame, 10 bots, damage numbers", c.counter(room, "allocs_per_frame"), "", true, 0,
      "player standing: " + shown(c.counter(standing, "allocs_per_frame"), ""));
  const std::string whole = "BM_WholeProgramHardestRoom/full_matches/manual_time";
  row("whole program, --matches 3, hardest room, vs --paced", c.counter(whole, "vs_paced"), "x", false, 2000,
      "paced run: " + shown(c.counter(whole, "paced_s"), " s"));
  info("  of it, all but the fights (one-second matches)",
       c.time("BM_WholeProgramHardestRoom/everything_but_the_fights/manual_time"), " ms",
       "the whole run: " + shown(c.time(whole), " ms"), "not run");
  row("boot to the lobby, in process", c.time("BM_BootToLobby"), " ms", true, 2, "3.5 ms before (recorded)");
  row("find by a name 1,000 objects share", c.time("BM_FindBySharedName/1000"), " ns", true, 1000,
      "unique name: " + shown(c.time("BM_FindByName/1000/1"), " ns"));
  row("  its allocations per find", c.counter("BM_FindBySharedName/1000", "allocs"), "", true, 0, "-");
  const std::string simulate = "BM_SimulateParallelEfficiency/iterations:1/real_time";
  row("simulator parallel efficiency, every core, median of rounds", c.counter(simulate, "efficiency"), "", false,
      0.8,
      "range " + shown(c.counter(simulate, "efficiency_min"), "") + " to " +
          shown(c.counter(simulate, "efficiency_max"), "") + ", CPU all / one " +
          shown(c.counter(simulate, "cpu_ratio"), "") + " (the machine's own: " +
          shown(c.counter(simulate, "reference_cpu_ratio"), "") + " core, " +
          shown(c.counter(simulate, "reference_cache_cpu_ratio"), "") + " own cache)");
  const char* layouts[] = {"rows (the old layout)", "two camps", "map 0", "map 1"};
  auto frame = [&c](int layout, int bots) {
    return c.time("BM_ArenaFrame/layout:" + std::to_string(layout) + "/bots:" + std::to_string(bots));
  };
  auto instructions = [&c](int layout, int bots) {
    return c.counter("BM_ArenaFrame/layout:" + std::to_string(layout) + "/bots:" + std::to_string(bots), "instr");
  };
  // By wall time, and by instructions, which the machine's load does not move.
  for (int layout = 1; layout < 4; ++layout) {
    for (const int from : {10, 100}) {
      const std::string what = std::string("frame growth ") + std::to_string(from) + " -> " +
                               std::to_string(from * 10) + " bots, " + layouts[layout];
      row(what.c_str(), ratio(frame(layout, from * 10), frame(layout, from)), "x", true, 11,
          "rows: " + shown(ratio(frame(0, from * 10), frame(0, from)), "x"));
      info("  the same in instructions", ratio(instructions(layout, from * 10), instructions(layout, from)), "x",
           "rows: " + shown(ratio(instructions(0, from * 10), instructions(0, from)), "x", "no counter"));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  report(collector);
  benchmark::Shutdown();
  return 0;
}
