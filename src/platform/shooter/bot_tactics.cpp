// The bot's state machine: what it does with what it knows, each switch
// with its reason (docs/BOTS.md).

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/bot_common.h"
#include "platform/shooter/character.h"
#include "platform/shooter/cover_map.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"

namespace arena {
namespace {

using namespace bot;

constexpr float kCoverRadius = 10.0F;
// After a search that found no cover, it looks again this much later.
constexpr double kCoverSearchSeconds = 1.0;
constexpr float kRetreatRadius = 14.0F;
// A hurt bot left alone this long in hiding goes back into the fight, and
// fights at least this long before it falls back again.
constexpr double kLieLowSeconds = 4.0;
constexpr double kBackInSeconds = 3.0;
// Closer than this, a fight is fought out in the open.
constexpr float kTooCloseForCover = 5.0F;

}  // namespace

void BotBrain::decide(double now) {
  if (target_.get() == nullptr) {
    move_ = Move::Stop;
    coverSpot_ = -1;
    switchTo(State::Idle, "no enemy in sight");
    return;
  }
  if (fallBack(now)) return;
  const bool inCover = state_ == State::TakeCover || state_ == State::HoldCover;
  if (seen_ || (inCover && now - lastSeenTime_ < kMemorySeconds)) {
    if (holdCover(now)) return;
    engage(now, distance_);
    return;
  }
  hunt(now);
}

void BotBrain::engage(double now, float distance) {
  coverSpot_ = -1;
  switchTo(State::Engage, "enemy in sight");
  Character& t = *target_;
  const Weapon* weapon = heldWeapon();
  const Band band = weapon != nullptr ? rangeFor(*weapon) : Band{3, 12};
  if (distance > band.farthest || !seen_) {
    goTo(seen_ ? t.transform().position() : lastSeenAt_, now);
  } else if (distance < band.nearest) {
    move_ = Move::Away;
  } else if (table_.strafes) {
    move_ = Move::Strafe;
    if (now >= strafeUntil_) {
      strafe_ = engine().random().range(0, 2) == 0 ? -1.0F : 1.0F;
      strafeUntil_ = now + engine().random().range(0.6F, 1.6F);
    }
  } else {
    move_ = Move::Stop;
  }
}

bool BotBrain::holdCover(double now) {
  Engine& e = engine();
  const Weapon* weapon = heldWeapon();
  if (!table_.takesCover || weapon == nullptr || weapon->melee || distance_ < kTooCloseForCover) return false;
  Character& t = *target_;
  CoverMap& map = CoverMap::of(e);
  const Vec3 here = transform().position();
  // Cover counts only within the weapon's good range of the enemy.
  const float reach = std::max(6.0F, rangeFor(*weapon).farthest * 1.2F);
  const bool holding = (state_ == State::TakeCover || state_ == State::HoldCover) && coverSpot_ >= 0 &&
                       static_cast<std::size_t>(coverSpot_) < map.spots().size() && distance_ < reach * 1.3F;
  if (holding) {
    const CoverSpot& spot = map.spots()[static_cast<std::size_t>(coverSpot_)];
    const Vec3 lean = spot.peek[static_cast<std::size_t>(std::max(0, peek_))];
    // Leaning out and still not seeing the enemy: it has moved on.
    const bool blind = leaning_ && flatDistance(here, lean) < kArrived * 2 && !seen_ && unseenSince_ >= 0 &&
                       now - unseenSince_ > 1.2;
    if (!blind && CoverMap::hidden(e, spot.at, t)) {
      if (state_ == State::TakeCover && flatDistance(here, spot.at) < kArrived * 2) {
        switchTo(State::HoldCover, "in cover with a line to the enemy");
        leaning_ = false;
        phaseUntil_ = now + table_.hideSeconds;
      }
      if (state_ == State::HoldCover && now >= phaseUntil_) {
        leaning_ = !leaning_;
        phaseUntil_ = now + (leaning_ ? table_.peekSeconds : table_.hideSeconds);
      }
      goTo(state_ == State::HoldCover && leaning_ ? lean : spot.at, now);
      return true;
    }
    coverSpot_ = -1;
  }
  if (now < nextCoverSearch_) return false;
  const CoverMap::Choice choice = map.find(e, {number_, now, here, &t, kCoverRadius, true, -1e9F, reach});
  if (choice.spot < 0) {
    nextCoverSearch_ = now + kCoverSearchSeconds;
    return false;
  }
  coverSpot_ = choice.spot;
  peek_ = choice.peek;
  leaning_ = false;
  goTo(map.spots()[static_cast<std::size_t>(coverSpot_)].at, now);
  switchTo(State::TakeCover, "taking cover with a line to the enemy");
  return true;
}

bool BotBrain::fallBack(double now) {
  if (!table_.fallsBack || health_ == nullptr || health_->fraction() >= table_.fallBackHealth || now < backInUntil_) {
    return false;
  }
  Engine& e = engine();
  Character& t = *target_;
  const Vec3 here = transform().position();
  const bool threatened = seen_ || (self_->lastHitTime() >= 0 && now - self_->lastHitTime() < 2.0);
  CoverMap& map = CoverMap::of(e);
  const bool retreating = state_ == State::Retreat;
  if (!retreating && !threatened) return false;
  if (retreating) {
    if (threatened) {
      calmSince_ = -1;
    } else if (calmSince_ < 0) {
      calmSince_ = now;
    }
    // Lain low long enough with nobody after it: back into the fight a while.
    if (calmSince_ >= 0 && now - calmSince_ > kLieLowSeconds) {
      backInUntil_ = now + kBackInSeconds;
      calmSince_ = -1;
      coverSpot_ = -1;
      return false;
    }
    if (coverSpot_ >= 0 && static_cast<std::size_t>(coverSpot_) < map.spots().size()) {
      const Vec3 at = map.spots()[static_cast<std::size_t>(coverSpot_)].at;
      // Found at its spot, it looks for another.
      if (!(seen_ && flatDistance(here, at) < kArrived * 2 && !CoverMap::hidden(e, at, t))) {
        goTo(at, now);
        return true;
      }
      coverSpot_ = -1;
    }
  }
  const CoverMap::Choice choice = now < nextCoverSearch_
                                      ? CoverMap::Choice{}
                                      : map.find(e, {number_, now, here, &t, kRetreatRadius, false, -1.0F});
  if (choice.spot < 0) nextCoverSearch_ = std::max(nextCoverSearch_, now + kCoverSearchSeconds);
  if (choice.spot >= 0) {
    coverSpot_ = choice.spot;
    peek_ = -1;
    calmSince_ = -1;
    goTo(map.spots()[static_cast<std::size_t>(coverSpot_)].at, now);
    switchTo(State::Retreat, "hurt: falling back to cover");
    return true;
  }
  // Nowhere to hide: it backs away while it is seen, fighting as it goes.
  move_ = seen_ ? Move::Away : Move::Stop;
  switchTo(State::Retreat, "hurt: backing away in the open");
  return true;
}

void BotBrain::hunt(double now) {
  coverSpot_ = -1;
  const bool remembers = lastSeenTime_ >= 0 && now - lastSeenTime_ < kMemorySeconds &&
                         flatDistance(transform().position(), lastSeenAt_) > kArrived * 3;
  // Out of sight and memory it goes where it hears the enemy: the arena is small.
  goTo(remembers ? lastSeenAt_ : target_->transform().position(), now);
  switchTo(State::Hunt, remembers ? "lost sight: hunting where it was last seen" : "hunting an enemy out of sight");
}

}  // namespace arena
