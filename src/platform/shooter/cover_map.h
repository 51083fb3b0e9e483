#pragma once
// Where a bot can hide: spots beside every box tall enough to hide a
// standing body (containers, boulders; not crates, which shots pass over),
// each with the places just past the box's nearer corners where it can lean
// out to shoot. Built with the engine's walk grid, from the same boxes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace arena {

class Character;
class Engine;

struct CoverSpot {
  Vec3 at;                   // where to stand hidden
  std::array<Vec3, 2> peek;  // where to lean out, past the box's nearer corners
  int peeks = 0;
};

class CoverMap {
 public:
  // Boxes at least this tall hide a standing body's head.
  static constexpr float kHidingHeight = 1.9F;
  // Boxes longer than this (the arena's walls) give no cover worth taking.
  static constexpr float kLongestCover = 12.0F;

  static CoverMap& of(Engine& engine);

  const std::vector<CoverSpot>& spots() const { return spots_; }

  // A bot holding a spot claims it and the place it leans out from, for a
  // while, renewing the claim as it stays (one claim a bot); others pass
  // over the spot and any lean-out place near that one until the claim runs
  // out, so two bots never crouch or lean out on one spot, and a claim of a
  // bot that fell lapses by itself. Claims lapsed by `now` are let go then:
  // the bots of a long match, each with its own number, leave none behind.
  void claim(int bot, int spot, int peek, double now, double until);
  // Claims held, lapsed or not.
  std::size_t claimCount() const { return claims_.size(); }
  // Room for the claims of `bots` bots at once, made as a room loads: a
  // claim outlives its bot's fall by less than a fallen body lies, so the
  // claims held never outnumber the bots standing and lying.
  static void roomForClaims(Engine& engine, std::size_t bots);
  std::size_t claimRoom() const { return claims_.capacity(); }

  struct Want {
    int bot;                // who asks (its claims do not count against it)
    double now;
    Vec3 from;              // where the bot is
    const Character* threat;
    float radius;           // how far it will go
    bool peek;              // it needs a place to shoot from (else it only hides)
    float awayFrom = -1e9F;   // only spots at least this much farther from the threat than `from` (< 0: nearer)
    float nearThreat = 1e9F;  // only spots at most this far from the threat (the weapon's reach)
  };
  struct Choice {
    int spot = -1;
    int peek = -1;
  };
  // The nearest spot within reach hidden from the threat (and, when asked,
  // with a place to lean out that sees it); a few ray casts per candidate.
  Choice find(Engine& engine, const Want& want) const;
  // Whether a body at `at` is hidden from `threat` by a box.
  static bool hidden(Engine& engine, Vec3 at, const Character& threat);

 private:
  void rebuild(Engine& engine);
  std::vector<CoverSpot> spots_;
  struct Claim {
    int bot;
    int spot;
    Vec3 lean;
    double until;
  };
  bool taken(int spot, Vec3 lean, bool leans, int bot, double now) const;
  std::vector<Claim> claims_;
  std::uint32_t builtFor_ = 0;  // the walk grid's generation
};

}  // namespace arena
