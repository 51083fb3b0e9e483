#pragma once
// What the bots of one engine have done since it started: the figures a
// designer reads to see whether bots fight well. A run takes the difference
// between two readings to get one match's share.

#include <cstdint>

#include "platform/core/engine.h"

namespace arena {

struct BotTally {
  std::int64_t shots = 0;        // shots bots fired
  std::int64_t shotsClear = 0;   // of those, with a clear line to their target
  std::int64_t hitsOnBots = 0;   // bot shots that hit another bot
  std::int64_t killsByBots = 0;  // bots killed by another bot
  double stuckSeconds = 0;       // wanting to move, yet moved under 0.5 m in that second
  double movingSeconds = 0;      // wanting to move

  static BotTally& of(Engine& engine) { return engine.extension<BotTally>(); }
};

}  // namespace arena
