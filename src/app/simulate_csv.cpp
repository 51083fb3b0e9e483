/*
 * Writes a header line and then one line per record, rounding the times to a fixed number of
 * decimals. Fields are not quoted, so a text field must contain no comma or line break.
 */
#include "app/simulate_csv.h"

#include <cstdio>
#include <string>

namespace arena::app {
namespace {

// Rounds to the given decimals and keeps trailing zeros: 2.5 with 3 decimals gives "2.500".
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

void writeMatchCsv(std::ostream& out, std::span<const MatchRecord> records) {
  // The names must stay in the order in which the loop writes the fields.
  out << "room,seed,kit,seconds,kills,coins_earned,fee,xp,bot_shots,bot_shots_clear,bot_hits_on_bots,"
         "bot_kills_by_bots,bot_stuck_seconds,bot_moving_seconds\n";
  for (const MatchRecord& m : records) {
    out << m.room << ',' << m.seed << ',' << m.kit << ',' << fixed(m.seconds, 3) << ',' << m.kills << ','
        << m.coinsEarned << ',' << m.fee << ',' << m.xp << ',' << m.bots.shots << ',' << m.bots.shotsClear << ','
        << m.bots.hitsOnBots << ',' << m.bots.killsByBots << ',' << fixed(m.bots.stuckSeconds, 2) << ','
        << fixed(m.bots.movingSeconds, 2) << '\n';
  }
}

void writeCareerCsv(std::ostream& out, std::span<const CareerRow> rows) {
  out << "match,room,coins,level,owned_weapons,bought,kills,coins_earned,fee,xp,seconds\n";
  for (const CareerRow& r : rows) {
    // Only the seconds are fractional here and go through fixed; the bought text is written as it
    // stands.
    out << r.match << ',' << r.room << ',' << r.coins << ',' << r.level << ',' << r.ownedWeapons << ',' << r.bought
        << ',' << r.kills << ',' << r.coinsEarned << ',' << r.fee << ',' << r.xp << ',' << fixed(r.seconds, 3)
        << '\n';
  }
}

}  // namespace arena::app
