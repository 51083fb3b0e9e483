// `arena simulate`: many seeded matches on throwaway profiles, side by side,
// summed up as a table on standard output, with the rows and a chart in
// files when asked. A progress bar goes to a terminal's standard error only.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "app/simulate_csv.h"
#include "app/simulate_runner.h"
#include "app/simulate_stats.h"
#include "app/simulate_svg.h"
#include "scenes/catalogue.h"

namespace arena::app {
namespace {

// done/total, matches a second and the time left, redrawn in place.
class ProgressBar {
 public:
  // When standard error is not a terminal, nothing is drawn, so redirected logs hold no control
  // characters.
  explicit ProgressBar(std::size_t total) : total_(total), shown_(isatty(fileno(stderr)) != 0) {}
  ~ProgressBar() {
    // Returns to the start of the line and erases it, so that what is printed next does not follow
    // the remains of the bar.
    if (shown_ && drawn_) std::fputs("\r\033[K", stderr);
  }
  // With 30 of 120 done after 10 seconds, the rate is 3.0 a second, 30 seconds are left and 30 *
  // 30 / 120 = 7 of the 30 cells are filled. The count must not exceed the total, as the unsigned
  // difference would wrap round.
  void operator()(std::size_t done) {
    if (!shown_) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // The guards on seconds and rate avoid dividing by zero before any time has passed or any
    // match is done.
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
    constexpr int kWidth = 30;
    const int filled = total_ > 0 ? static_cast<int>(kWidth * done / total_) : kWidth;
    std::fprintf(stderr, "\r[%s%s] %zu/%zu  %.1f matches/s  %.0f s left\033[K",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done, total_, rate, left);
    drawn_ = true;
  }

 private:
  std::size_t total_;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// Starter, best and entry go by name, as the indices behind entry depend on the room. A fixed kit
// has the same indices everywhere and borrows Kit's label, such as "p2-r5-k1".
std::string kitName(const KitSpec& kit) {
  switch (kit.kind) {
    case KitSpec::Kind::Starter:
      return "starter";
    case KitSpec::Kind::Best:
      return "best";
    case KitSpec::Kind::Entry:
      return "entry";
    case KitSpec::Kind::Fixed:
      break;
  }
  Kit fixed;
  fixed.pistol = kit.pistol;
  fixed.rifle = kit.rifle;
  fixed.knife = kit.knife;
  fixed.hand = kit.hand;
  return fixed.label();
}

// The room must be a valid index into the catalogue; callers check it or count within the list.
std::string roomLabel(int room) {
  return std::to_string(room) + " \"" + std::string(catalogue::rooms()[static_cast<std::size_t>(room)].RoomName) +
         "\"";
}

// Prints the first so many of matchFigures, each summed up over the records of one room. The count
// must not exceed that list's size.
void printGroup(const std::string& heading, std::span<const MatchRecord> records, int room, std::size_t figures) {
  std::printf("%s\n  %-20s %10s   %9s   %s\n", heading.c_str(), "figure", "mean", "sd", "95% interval");
  for (std::size_t f = 0; f < figures; ++f) {
    const Figure& figure = matchFigures()[f];
    const std::vector<double> values = valuesOf(records, room, figure.of);
    const Summary s = summarize(values);
    std::printf("  %-20s %10.1f ± %9.1f   [%.1f, %.1f]\n", figure.name, s.mean, s.sd, s.low, s.high);
  }
}

void writeFile(const std::string& path, const std::string& what, const std::function<void(std::ostream&)>& write) {
  std::ofstream out(path);
  if (out) write(out);
  // A file that can't be opened skips the writing and ends in the same error.
  if (!out) throw std::runtime_error("cannot write the " + what + " to " + path);
}

int rooms(const SimulateOptions& o, int jobs) {
  std::vector<int> rooms;
  if (o.room) {
    // The parser takes any number up to 999, so the real limit is applied here, before any match
    // is played.
    if (*o.room >= static_cast<int>(catalogue::rooms().size())) {
      throw UsageError("--room " + std::to_string(*o.room) + " is not a room; 'arena rooms' lists " +
                       std::to_string(catalogue::rooms().size()));
    }
    rooms.push_back(*o.room);
  } else {
    for (std::size_t r = 0; r < catalogue::rooms().size(); ++r) rooms.push_back(static_cast<int>(r));
  }
  const std::vector<MatchSpec> specs = roomMatches(rooms, o.matches, o.seed, o.kit);
  ProgressBar bar(specs.size());
  // Passed by reference so that a single bar is drawn and cleared: a copy would have its own
  // drawn_ flag and would erase the line when destroyed.
  const std::vector<MatchRecord> records = playMatches(specs, jobs, std::ref(bar));

  std::vector<RoomFigures> chart;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    const int room = rooms[r];
    // Relies on roomMatches laying the specs out room by room, o.matches to each. With 100 matches
    // a room, the third room's first spec is at 2 * 100 = 200, and its kit stands for the whole
    // room.
    const Kit& kit = specs[r * static_cast<std::size_t>(o.matches)].kit;
    printGroup("room " + roomLabel(room) + ": " + std::to_string(o.matches) + " matches, kit " + kit.label(), records,
               room, matchFigures().size());
    // The chart picks its first figure by position, so reordering matchFigures changes what is
    // plotted.
    chart.push_back(RoomFigures{std::to_string(room), summarize(valuesOf(records, room, matchFigures()[1].of)),
                                summarize(valuesOf(records, room, &netCoins))});
  }
  if (o.csv) writeFile(*o.csv, "rows", [&](std::ostream& out) { writeMatchCsv(out, records); });
  if (o.plot) {
    const std::string title = "arena simulate, " + std::to_string(o.matches) + " matches a room from seed " +
                              std::to_string(o.seed) + ", kit " + kitName(o.kit);
    writeFile(*o.plot, "chart", [&](std::ostream& out) { out << roomsChart(chart, title); });
  }
  return kExitOk;
}

// Plays a single career and reports it by room. No job count is passed on, so --jobs has no effect
// here.
int career(const SimulateOptions& o) {
  ProgressBar bar(static_cast<std::size_t>(o.matches));
  const std::vector<CareerRow> rows = playCareer(o.matches, o.seed, std::ref(bar));
  // Stages: the matches played in each room.
  std::vector<MatchRecord> records;
  for (const CareerRow& r : rows) {
    // The rows are recast as match records so that valuesOf and printGroup serve both modes. The 0
    // and the empty text fill the seed and kit, which the printed figures don't need; the CSV is
    // written from the rows themselves.
    records.push_back(MatchRecord{r.room, 0, "", r.seconds, r.kills, r.coinsEarned, r.fee, r.xp, {}});
  }
  for (std::size_t room = 0; room < catalogue::rooms().size(); ++room) {
    // The figure itself doesn't matter here: one value is picked for each match in the room, so
    // their number is the match count.
    const int played = static_cast<int>(valuesOf(records, static_cast<int>(room), matchFigures()[0].of).size());
    if (played == 0) continue;
    printGroup("stage: room " + roomLabel(static_cast<int>(room)) + ", " + std::to_string(played) + " matches",
               records, static_cast<int>(room), 5);
  }
  // For both, 0 means not found yet, so only the first row that qualifies is kept.
  int firstPurchase = 0, allOwned = 0;
  const int weapons = static_cast<int>(catalogue::pistols().size() + catalogue::rifles().size() +
                                       catalogue::knives().size());
  for (const CareerRow& r : rows) {
    if (firstPurchase == 0 && !r.bought.empty()) firstPurchase = r.match;
    if (allOwned == 0 && r.ownedWeapons == weapons) allOwned = r.match;
  }
  std::printf("first purchase before match %d; every weapon owned after match %s\n", firstPurchase,
              allOwned > 0 ? std::to_string(allOwned).c_str() : "(not within this career)");
  if (o.csv) writeFile(*o.csv, "rows", [&](std::ostream& out) { writeCareerCsv(out, rows); });
  if (o.plot) {
    const std::string title = "arena simulate --career, " + std::to_string(o.matches) + " matches, seed " +
                              std::to_string(o.seed);
    writeFile(*o.plot, "chart", [&](std::ostream& out) { out << careerChart(rows, title); });
  }
  return kExitOk;
}

}  // namespace

int simulate(const Options& options) {
  const SimulateOptions& o = options.simulate;
  // hardware_concurrency may return 0 when the number of cores is unknown, so at least one job is
  // used.
  const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  try {
    return o.career ? career(o) : rooms(o, jobs);
  } catch (const std::runtime_error& e) {
    // Usage errors, such as a room beyond the list, go on to the caller; other runtime errors end
    // here with a message and kExitStuck.
    if (dynamic_cast<const UsageError*>(&e) != nullptr) throw;
    std::fprintf(stderr, "arena: %s\n", e.what());
    return kExitStuck;
  }
}

}  // namespace arena::app
