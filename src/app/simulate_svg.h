#pragma once
// The simulator's charts as small self-contained SVG files: kills and net
// coins per match by room (bars with their 95% intervals), and coins and
// level over a career. Written here rather than through a plotting library:
// two chart kinds, a few hundred bytes of markup each, no dependency.

#include <span>
#include <string>
#include <vector>

#include "app/simulate_runner.h"
#include "app/simulate_stats.h"

namespace arena::app {

struct RoomFigures {
  std::string label;  // "0 Training Yard"
  Summary kills;
  Summary netCoins;
};

std::string roomsChart(std::span<const RoomFigures> rooms, const std::string& title);
std::string careerChart(std::span<const CareerRow> rows, const std::string& title);

}  // namespace arena::app
