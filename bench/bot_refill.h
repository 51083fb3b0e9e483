#pragma once
// Keeps a room's bots at full strength in a benchmark: a bot killed by
// another bot is replaced by its spawner, as the match does for the player's
// kills, so a frame is timed with every bot alive.

#include <algorithm>
#include <vector>

#include "match/arena_character.h"
#include "match/spawn_bots.h"
#include "platform/core/engine.h"

namespace arena::bench {

class BotRefill {
 public:
  BotRefill(Engine& engine, int bots) : engine_(engine), bots_(bots) {}

  // The bots alive now, player's enemies only.
  std::vector<ArenaCharacter*> live() const {
    std::vector<ArenaCharacter*> out;
    for (Component* c : Character::all(engine_)) {
      auto& bot = static_cast<ArenaCharacter&>(*c);
      if (bot.AI_Inteligent && bot.alive) out.push_back(&bot);
    }
    return out;
  }

  // Spawns a replacement for each fallen bot not replaced yet, up to the
  // room's count; returns how many are alive afterwards.
  int operator()() {
    auto alive = static_cast<int>(live().size());
    for (Component* c : Character::all(engine_)) {
      if (alive >= bots_) break;
      const auto& bot = static_cast<const ArenaCharacter&>(*c);
      const Handle h = bot.gameObject().handle();
      if (!bot.AI_Inteligent || bot.alive || std::find(replaced_.begin(), replaced_.end(), h) != replaced_.end()) {
        continue;
      }
      replaced_.push_back(h);
      if (SpawnBots* spawner = bot.SpawnPoint.get()) spawner->Spawn();
      ++alive;
    }
    return alive;
  }

 private:
  Engine& engine_;
  int bots_;
  std::vector<Handle> replaced_;  // fallen bots whose spawner has made another
};

}  // namespace arena::bench
