/*
 * Builds a list of hiding spots along the faces of suitable boxes and picks one for a bot that
 * wants cover from a threat. Access through of() rebuilds the list whenever the walk grid's
 * generation has moved, since spots and lean-out places are kept only where that grid is open. A
 * search first ranks spots by distance and claims, which is cheap, then casts rays for the few
 * nearest. Claims refer to spots by their index in the list, so they last only as long as the list
 * they were made against.
 */
#include "platform/shooter/cover_map.h"

#include <algorithm>
#include <cmath>

#include "platform/core/deterministic_math.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/bot_sight.h"
#include "platform/shooter/character.h"
#include "platform/shooter/nav_grid.h"

namespace arena {
namespace {

// How far from a face a hidden body stands, and how far past a corner it leans.
constexpr float kOffFace = NavGrid::kClearance + 0.1F;
constexpr float kPastCorner = 0.9F;
constexpr float kFromCorner = 0.3F;
constexpr float kSpacing = 1.5F;
// Candidates tested with rays per search, nearest first.
constexpr std::size_t kTested = 8;

}  // namespace

CoverMap& CoverMap::of(Engine& engine) {
  // Asked first because this call brings the grid up to date; rebuild() then reads the grid as it
  // stands.
  const NavGrid& grid = NavGrid::of(engine);
  CoverMap& map = engine.extension<CoverMap>();
  if (map.builtFor_ != grid.generation()) {
    map.builtFor_ = grid.generation();
    map.rebuild(engine);
  }
  return map;
}

void CoverMap::roomForClaims(Engine& engine, std::size_t bots) {
  // Not through of(): the map is built when the bots first look for cover.
  engine.extension<CoverMap>().claims_.reserve(bots);
}

void CoverMap::rebuild(Engine& engine) {
  spots_.clear();
  const NavGrid& grid = engine.extension<NavGrid>();
  for (const BoxCollider* box : engine.physics().boxes()) {
    if (!box->blocksBodies) continue;
    const Vec3 lo = box->worldMin();
    const Vec3 hi = box->worldMax();
    // Passes over boxes that start more than 0.5 above the floor, are too low to hide a head, or
    // are too long on either side.
    if (lo.y > 0.5F || hi.y < kHidingHeight || hi.x - lo.x > kLongestCover || hi.z - lo.z > kLongestCover) continue;
    // The four faces: along x at z = lo.z / hi.z, along z at x = lo.x / hi.x.
    for (int face = 0; face < 4; ++face) {
      const bool alongX = face < 2;
      const float a0 = alongX ? lo.x : lo.z;
      const float a1 = alongX ? hi.x : hi.z;
      const float off = face % 2 == 0 ? (alongX ? lo.z : lo.x) - kOffFace : (alongX ? hi.z : hi.x) + kOffFace;
      auto point = [&](float a) { return alongX ? Vec3{a, 0, off} : Vec3{off, 0, a}; };
      const float length = a1 - a0;
      // Spots run from 0.3 inside one corner to 0.3 inside the other, at most kSpacing apart. A
      // face 6 long gives floor(5.4 / 1.5) = 3 inner spots, five in all, 1.35 apart.
      const int inner = std::max(0, static_cast<int>(std::floor((length - 2 * kFromCorner) / kSpacing)));
      for (int k = 0; k <= inner + 1; ++k) {
        const float a = inner + 1 == 0 ? (a0 + a1) / 2
                                       : a0 + kFromCorner + (length - 2 * kFromCorner) * static_cast<float>(k) /
                                                                static_cast<float>(inner + 1);
        CoverSpot spot{point(a), {}, 0};
        if (!grid.open(spot.at)) continue;
        for (const float corner : {a0 - kPastCorner, a1 + kPastCorner}) {
          const Vec3 lean = point(corner);
          // A corner counts only within 1.5 + 0.9 + 0.3 = 2.7 along the face. On that face 6 long,
          // the spots at 0.3 and 1.65 reach the lean-out place at -0.9, but the one at 3.0 does
          // not. With two corners, peeks never outgrows its array.
          if (std::fabs(corner - a) <= kSpacing + kPastCorner + kFromCorner && grid.open(lean) &&
              grid.straightWalk(spot.at, lean)) {
            spot.peek[static_cast<std::size_t>(spot.peeks++)] = lean;
          }
        }
        spots_.push_back(spot);
      }
    }
  }
  // Old indices may now mean other spots. Clearing keeps the vector's capacity, so room reserved
  // earlier remains.
  claims_.clear();
}

// An index outside the list changes nothing, so the bot's earlier claim stays. Without a valid
// peek, the spot itself stands in as the place leaned to.
void CoverMap::claim(int bot, int spot, int peek, double now, double until) {
  const auto at = static_cast<std::size_t>(spot);
  if (spot < 0 || at >= spots_.size()) return;
  const CoverSpot& s = spots_[at];
  const Vec3 lean = peek >= 0 && peek < s.peeks ? s.peek[static_cast<std::size_t>(peek)] : s.at;
  // A lapsed claim counts for nobody now or later (game time only goes on).
  std::erase_if(claims_, [&](const Claim& c) { return c.bot == bot || c.until <= now; });
  claims_.push_back({bot, spot, lean, until});
}

// With `leans` false only the spot's index matters; with it true, a lean-out place closer than a
// body's width to another bot's claimed one also counts as taken.
bool CoverMap::taken(int spot, Vec3 lean, bool leans, int bot, double now) const {
  constexpr float kBodyWidth = 0.8F;
  for (const Claim& c : claims_) {
    if (c.bot == bot || c.until <= now) continue;
    if (c.spot == spot) return true;
    if (leans && det::hypot(c.lean.x - lean.x, c.lean.z - lean.z) < kBodyWidth) return true;
  }
  return false;
}

bool CoverMap::hidden(Engine& engine, Vec3 at, const Character& threat) {
  // From the spot's head height towards the threat's eye: a box on the way hides it.
  const Vec3 head = at + Vec3{0, kHeadHeight, 0};
  const Vec3 eye = threat.transform().position() + Vec3{0, kEyeHeight, 0};
  return boxBetween(engine, head, eye);
}

CoverMap::Choice CoverMap::find(Engine& engine, const Want& want) const {
  const Vec3 threatAt = want.threat->transform().position();
  const float threatDistance = (threatAt - want.from).length();
  struct Candidate {
    float score;
    int spot;
  };
  std::array<Candidate, kTested> best{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < spots_.size(); ++i) {
    const CoverSpot& s = spots_[i];
    if ((want.peek && s.peeks == 0) || taken(static_cast<int>(i), s.at, false, want.bot, want.now)) continue;
    const float d = (s.at - want.from).length();
    if (d > want.radius) continue;
    const float fromThreat = (s.at - threatAt).length();
    // With the threat 10 away and awayFrom 2, a spot must be at least 12 from it; the default of
    // -1e9 lifts that limit. Nothing closer than 3 to the threat is taken.
    if (fromThreat < 3.0F || fromThreat < threatDistance + want.awayFrom || fromThreat > want.nearThreat) continue;
    // Keep the kTested nearest, in order (ties by spot, so no order of sorting matters).
    const Candidate c{d, static_cast<int>(i)};
    auto before = [](const Candidate& a, const Candidate& b) { return a.score < b.score || (a.score == b.score && a.spot < b.spot); };
    if (count == kTested && !before(c, best[kTested - 1])) continue;
    // An insertion step: a full list gives up its last entry, and worse candidates shift back
    // until the new one fits.
    std::size_t at = count < kTested ? count++ : kTested - 1;
    for (; at > 0 && before(c, best[at - 1]); --at) best[at] = best[at - 1];
    best[at] = c;
  }
  for (std::size_t k = 0; k < count; ++k) {
    const CoverSpot& s = spots_[static_cast<std::size_t>(best[k].spot)];
    // Rays start here, so they are cast for at most kTested spots. If all of these fail, the
    // search returns -1 even when farther spots exist.
    if (!hidden(engine, s.at, *want.threat)) continue;
    if (!want.peek) return {best[k].spot, -1};
    for (int p = 0; p < s.peeks; ++p) {
      const Vec3 lean = s.peek[static_cast<std::size_t>(p)];
      if (!taken(best[k].spot, lean, true, want.bot, want.now) && sees(engine, lean + Vec3{0, kEyeHeight, 0}, *want.threat)) {
        return {best[k].spot, p};
      }
    }
  }
  return {};
}

}  // namespace arena
