#pragma once
// The simulator's rows, one per match, as comma-separated text with a
// header line. Numbers are written the same way on every machine.

#include <ostream>
#include <span>

#include "app/simulate_runner.h"

namespace arena::app {

void writeMatchCsv(std::ostream& out, std::span<const MatchRecord> records);
void writeCareerCsv(std::ostream& out, std::span<const CareerRow> rows);

}  // namespace arena::app
