/*
 * Reduces match records to the numbers a report compares. valuesOf picks one figure from one
 * room's matches, through a function such as those in matchFigures, and summarize turns the values
 * into a mean with its interval, widened by t95 for small groups. clearlyBelow then compares two
 * such summaries.
 */
#include "app/simulate_stats.h"

#include <array>
#include <cmath>

namespace arena::app {
namespace {

constexpr std::array kT95{12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                          2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                          2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};

double d(std::int64_t v) { return static_cast<double>(v); }

constexpr std::array kFigures{
    Figure{"seconds", [](const MatchRecord& m) { return m.seconds; }},
    Figure{"kills", [](const MatchRecord& m) { return static_cast<double>(m.kills); }},
    Figure{"coins_earned", [](const MatchRecord& m) { return static_cast<double>(m.coinsEarned); }},
    Figure{"net_coins", &netCoins},
    Figure{"xp", [](const MatchRecord& m) { return static_cast<double>(m.xp); }},
    Figure{"bot_shots", [](const MatchRecord& m) { return d(m.bots.shots); }},
    Figure{"bot_shots_clear", [](const MatchRecord& m) { return d(m.bots.shotsClear); }},
    Figure{"bot_hits_on_bots", [](const MatchRecord& m) { return d(m.bots.hitsOnBots); }},
    Figure{"bot_kills_by_bots", [](const MatchRecord& m) { return d(m.bots.killsByBots); }},
    Figure{"bot_stuck_seconds", [](const MatchRecord& m) { return m.bots.stuckSeconds; }},
    Figure{"bot_moving_seconds", [](const MatchRecord& m) { return m.bots.movingSeconds; }},
};

}  // namespace

double Summary::standardError() const { return n > 0 ? sd / std::sqrt(static_cast<double>(n)) : 0; }

double t95(int df) {
  if (df < 1) return 0;
  if (df <= static_cast<int>(kT95.size())) return kT95[static_cast<std::size_t>(df - 1)];
  // Beyond the table, the Cornish-Fisher expansion around the normal quantile.
  const double z = 1.959964;
  const double n = df;
  // At df 31 the terms are 1.9600 + 0.0765 + 0.0029 = 2.0394, which carries on smoothly from the
  // table's 2.042 at 30.
  return z + (z * z * z + z) / (4 * n) + (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * n * n);
}

// No values leave every field 0, and one value gives an interval of no width. For 2, 4 and 6 the
// mean is 4, sd is sqrt(8 / 2) = 2 and half is 4.303 * 2 / sqrt(3) = 4.97, so the interval runs
// from -0.97 to 8.97.
Summary summarize(std::span<const double> values) {
  Summary s;
  s.n = static_cast<int>(values.size());
  if (s.n == 0) return s;
  double sum = 0;
  for (const double v : values) sum += v;
  s.mean = sum / s.n;
  double squares = 0;
  for (const double v : values) squares += (v - s.mean) * (v - s.mean);
  s.sd = s.n > 1 ? std::sqrt(squares / (s.n - 1)) : 0;
  const double half = s.n > 1 ? t95(s.n - 1) * s.standardError() : 0;
  s.low = s.mean - half;
  s.high = s.mean + half;
  return s;
}

// Means of 8 and 10 with standard errors of 0.2 differ by -2; the allowance for noise is 1.645 *
// 0.283 = 0.465, so the answer is true. When both errors are 0 the plain means decide.
bool clearlyBelow(const Summary& a, const Summary& b, double factor) {
  const double difference = a.mean - factor * b.mean;
  const double spread = std::sqrt(a.standardError() * a.standardError() +
                                  factor * factor * b.standardError() * b.standardError());
  constexpr double kOneSided95 = 1.645;
  return difference + kOneSided95 * spread < 0;
}

std::span<const Figure> matchFigures() { return kFigures; }

double netCoins(const MatchRecord& m) { return static_cast<double>(m.coinsEarned) - m.fee; }

std::vector<double> valuesOf(std::span<const MatchRecord> records, int room, double (*of)(const MatchRecord&)) {
  std::vector<double> values;
  for (const MatchRecord& m : records) {
    if (m.room == room) values.push_back(of(m));
  }
  return values;
}

}  // namespace arena::app
