#pragma once
// What a designer reads from many matches: each figure's mean, its standard
// deviation and a 95% interval for the mean (Student's t), per group of
// matches (a room, or a stage of a career).

#include <span>
#include <string>
#include <vector>

#include "app/simulate_runner.h"

namespace arena::app {

struct Summary {
  int n = 0;
  double mean = 0;
  double sd = 0;   // sample standard deviation
  double low = 0;  // the 95% interval of the mean
  double high = 0;
  double standardError() const;
};

Summary summarize(std::span<const double> values);
// Two-sided 95% quantile of Student's t with `df` degrees of freedom.
double t95(int df);
// True when `a`'s mean is below `factor` times `b`'s beyond the noise: a
// one-sided test at the 95% level on a - factor * b.
bool clearlyBelow(const Summary& a, const Summary& b, double factor = 1);

// The per-match figures the table and the charts show, in column order.
struct Figure {
  const char* name;
  double (*of)(const MatchRecord&);
};
std::span<const Figure> matchFigures();
double netCoins(const MatchRecord& m);

// A figure's values over the records of one room.
std::vector<double> valuesOf(std::span<const MatchRecord> records, int room, double (*of)(const MatchRecord&));

}  // namespace arena::app
