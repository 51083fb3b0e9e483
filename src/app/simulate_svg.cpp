/*
 * Builds each chart as one string of SVG text, in painting order, since later elements cover
 * earlier ones. roomsChart and careerChart find the value ranges, set two Panels side by side to
 * map values to pixels, write the head with open(), then add each panel's frame before its bars or
 * line. Class names used while drawing must match those in open()'s style block.
 */
#include "app/simulate_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace arena::app {
namespace {

constexpr double kPanelWidth = 420;
constexpr double kPanelHeight = 260;
constexpr double kMarginLeft = 64;
constexpr double kMarginTop = 56;
constexpr double kGap = 70;

// One decimal, with a bare .0 dropped, so 12.0 becomes 12. A tiny negative such as -0.04 prints as
// -0.0 and is turned into 0.
std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  std::string s = text;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

// For text between tags only: quotes pass through as they are, and the attributes here are in
// single quotes.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// A tick step of 1, 2 or 5 times a power of ten giving about five ticks.
double niceStep(double span) {
  // The floor of 1e-9 keeps log10 off zero. A span of 12 gives raw 2.4 and power 1, so the step is
  // 5; a span of 37 gives raw 7.4, past 5, so the step is 10.
  const double raw = std::max(span, 1e-9) / 5;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

// One plotting area with a value axis; x runs over [0, xMax].
struct Panel {
  double left, top;
  double yMin, yMax, xMax;

  // The range is stretched to take in 0 and then out to whole steps: -3 to 12 has step 5 and
  // becomes -5 to 15. If both ends are 0 it gets a height of one step, because y() divides by the
  // height.
  Panel(double atLeft, double atTop, double low, double high, double xEnd) : left(atLeft), top(atTop), xMax(xEnd) {
    const double step = niceStep(high - low);
    yMin = std::floor(std::min(low, 0.0) / step) * step;
    yMax = std::ceil(std::max(high, 0.0) / step) * step;
    if (yMax <= yMin) yMax = yMin + step;
  }
  double x(double v) const { return left + kPanelWidth * v / std::max(xMax, 1e-9); }
  // SVG's y grows downwards, so yMax lands on top: for a range of -5 to 15, the value 15 is at
  // top, 0 at top + 195 and -5 at top + 260.
  double y(double v) const { return top + kPanelHeight * (yMax - v) / (yMax - yMin); }

  void frame(std::string& svg, const std::string& title, const std::string& unit) const {
    svg += "<text x='" + num(left) + "' y='" + num(top - 14) + "' class='title'>" + escaped(title) + "</text>\n";
    const double step = niceStep(yMax - yMin);
    // The half step of slack keeps the last tick when repeated adding drifts a hair past yMax; the
    // test for zero allows half a step for the same reason.
    for (double v = yMin; v <= yMax + step / 2; v += step) {
      svg += "<line x1='" + num(left) + "' x2='" + num(left + kPanelWidth) + "' y1='" + num(y(v)) + "' y2='" +
             num(y(v)) + "' class='" + (std::fabs(v) < step / 2 ? "zero" : "grid") + "'/>\n";
      svg += "<text x='" + num(left - 6) + "' y='" + num(y(v) + 4) + "' class='tick' text-anchor='end'>" + num(v) +
             "</text>\n";
    }
    svg += "<text x='" + num(left - 50) + "' y='" + num(top + kPanelHeight / 2) + "' class='unit' transform='rotate(-90 " +
           num(left - 50) + " " + num(top + kPanelHeight / 2) + ")' text-anchor='middle'>" + escaped(unit) +
           "</text>\n";
  }
};

// Leaves the svg element open for the caller to close. The line class sets no stroke, so each
// polyline names its own colour.
std::string open(double width, double height, const std::string& title) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + num(width) + "' height='" + num(height) +
         "' viewBox='0 0 " + num(width) + " " + num(height) +
         "' font-family='sans-serif'>\n<style>.title{font-size:15px;font-weight:bold}.tick{font-size:11px;fill:#444}"
         ".unit{font-size:12px;fill:#444}.grid{stroke:#ddd}.zero{stroke:#444}.bar{fill:#4a7ab8}.neg{fill:#c0504d}"
         ".whisker{stroke:#222;stroke-width:1.5}.line{fill:none;stroke-width:1.8}</style>\n"
         "<rect width='100%' height='100%' fill='white'/>\n<text x='16' y='24' font-size='17px'>" +
         escaped(title) + "</text>\n";
}

void bars(std::string& svg, const Panel& p, std::span<const RoomFigures> rooms, Summary RoomFigures::*figure) {
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const Summary& s = rooms[i].*figure;
    // Each room has a slot one unit wide and its bar fills the middle 0.7: two rooms give slots of
    // 210 pixels and bars of 147.
    const double x0 = p.x(static_cast<double>(i) + 0.15);
    const double x1 = p.x(static_cast<double>(i) + 0.85);
    // A rect can't have a negative height, so the edges are sorted here: a mean below 0 hangs from
    // the zero line.
    const double top = p.y(std::max(s.mean, 0.0));
    const double bottom = p.y(std::min(s.mean, 0.0));
    svg += "<rect x='" + num(x0) + "' y='" + num(top) + "' width='" + num(x1 - x0) + "' height='" +
           num(bottom - top) + "' class='" + (s.mean < 0 ? "neg" : "bar") + "'/>\n";
    const double mid = (x0 + x1) / 2;
    svg += "<line x1='" + num(mid) + "' x2='" + num(mid) + "' y1='" + num(p.y(s.low)) + "' y2='" + num(p.y(s.high)) +
           "' class='whisker'/>\n";
    svg += "<text x='" + num(mid) + "' y='" + num(p.y(p.yMin) + 16) + "' class='tick' text-anchor='middle'>" +
           escaped(rooms[i].label) + "</text>\n";
  }
}

std::string polyline(const Panel& p, std::span<const CareerRow> rows, double (*of)(const CareerRow&)) {
  std::string points;
  // At most a point per pixel column: a long career stays a small file.
  const std::size_t stride = std::max<std::size_t>(1, rows.size() / static_cast<std::size_t>(kPanelWidth));
  for (std::size_t i = 0; i < rows.size(); i += stride) {
    points += num(p.x(rows[i].match)) + "," + num(p.y(of(rows[i]))) + " ";
  }
  // The last row is added whatever the stride, so the line reaches the career's end; if the stride
  // landed there too, the point is only repeated.
  if (!rows.empty()) points += num(p.x(rows.back().match)) + "," + num(p.y(of(rows.back())));
  return points;
}

}  // namespace

std::string roomsChart(std::span<const RoomFigures> rooms, const std::string& title) {
  const auto range = [&](Summary RoomFigures::*f) {
    // Starting both at 0 and taking the interval ends, not the means, leaves room for the bars'
    // base and the whole whiskers.
    double low = 0, high = 0;
    for (const RoomFigures& r : rooms) {
      low = std::min(low, (r.*f).low);
      high = std::max(high, (r.*f).high);
    }
    return std::pair{low, high};
  };
  const auto [killsLow, killsHigh] = range(&RoomFigures::kills);
  const auto [coinsLow, coinsHigh] = range(&RoomFigures::netCoins);
  const double n = static_cast<double>(rooms.size());
  const Panel kills(kMarginLeft, kMarginTop, killsLow, killsHigh, n);
  const Panel coins(kMarginLeft + kPanelWidth + kGap, kMarginTop, coinsLow, coinsHigh, n);
  std::string svg = open(2 * kPanelWidth + kGap + kMarginLeft + 24, kPanelHeight + kMarginTop + 48, title);
  kills.frame(svg, "Kills per match (bars: mean; lines: 95% interval)", "kills");
  bars(svg, kills, rooms, &RoomFigures::kills);
  coins.frame(svg, "Net coins per match (earned - fee)", "coins");
  bars(svg, coins, rooms, &RoomFigures::netCoins);
  return svg + "</svg>\n";
}

std::string careerChart(std::span<const CareerRow> rows, const std::string& title) {
  double coinsHigh = 1, levelHigh = 1;
  for (const CareerRow& r : rows) {
    coinsHigh = std::max(coinsHigh, static_cast<double>(r.coins));
    levelHigh = std::max(levelHigh, static_cast<double>(r.level));
  }
  const double n = rows.empty() ? 1 : rows.back().match;
  const Panel coins(kMarginLeft, kMarginTop, 0, coinsHigh, n);
  const Panel level(kMarginLeft + kPanelWidth + kGap, kMarginTop, 0, levelHigh, n);
  std::string svg = open(2 * kPanelWidth + kGap + kMarginLeft + 24, kPanelHeight + kMarginTop + 48, title);
  coins.frame(svg, "Coins after each match", "coins");
  svg += "<polyline points='" + polyline(coins, rows, [](const CareerRow& r) { return double(r.coins); }) +
         "' class='line' stroke='#4a7ab8'/>\n";
  level.frame(svg, "Level after each match", "level");
  svg += "<polyline points='" + polyline(level, rows, [](const CareerRow& r) { return double(r.level); }) +
         "' class='line' stroke='#c07a2c'/>\n";
  // Where every weapon is owned, if it is.
  int all = 0;
  for (const CareerRow& r : rows) all = std::max(all, r.ownedWeapons);
  // The first row to reach the highest count seen gets the marker: counts of 1, 3, 5, 5 mark the
  // third. If the highest is 0 there is none.
  for (const CareerRow& r : rows) {
    if (r.ownedWeapons < all || all == 0) continue;
    for (const Panel* p : {&coins, &level}) {
      svg += "<line x1='" + num(p->x(r.match)) + "' x2='" + num(p->x(r.match)) + "' y1='" + num(p->y(p->yMin)) +
             "' y2='" + num(p->y(p->yMax)) + "' stroke='#2a8a3a' stroke-dasharray='4 3'/>\n";
    }
    svg += "<text x='" + num(coins.x(r.match) + 4) + "' y='" + num(coins.y(coins.yMax) + 12) +
           "' class='tick' fill='#2a8a3a'>" + std::to_string(all) + " weapons owned, match " +
           std::to_string(r.match) + "</text>\n";
    break;
  }
  for (const Panel* p : {&coins, &level}) {
    svg += "<text x='" + num(p->left + kPanelWidth / 2) + "' y='" + num(p->y(p->yMin) + 30) +
           "' class='tick' text-anchor='middle'>match</text>\n";
    for (int k = 0; k <= 4; ++k) {
      // The label's place comes from the rounded number, so it sits at its own match: a career of
      // 10 shows 0, 3, 5, 8 and 10.
      const double m = std::round(n * k / 4);
      svg += "<text x='" + num(p->x(m)) + "' y='" + num(p->y(p->yMin) + 16) + "' class='tick' text-anchor='middle'>" +
             num(m) + "</text>\n";
    }
  }
  return svg + "</svg>\n";
}

}  // namespace arena::app
