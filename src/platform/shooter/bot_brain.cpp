#include "platform/shooter/bot_brain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/bot_sight.h"
#include "platform/shooter/bot_tally.h"
#include "platform/shooter/character.h"
#include "platform/shooter/cover_map.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/nav_grid.h"
#include "platform/shooter/weapon.h"

namespace arena {
namespace {

constexpr float kRadToDeg = 180.0F / std::numbers::pi_v<float>;
// Enemies looked at with rays in one look round, nearest first (the target
// and whoever hit the bot are looked at as well).
constexpr int kLooks = 4;
// Half the width of a body, for how likely a shot at some distance hits.
constexpr float kBodyHalfWidth = 0.35F;
// Seconds from taking a weapon in hand to its first shot.
constexpr double kSwitchSeconds = 0.4;
// A weapon must be worth this much more than the one in hand to switch.
constexpr float kSwitchGain = 1.15F;
// Seconds before a line of fire found blocked is looked at again.
constexpr double kLineCheckSeconds = 0.1;
// It fires only when facing its target within this many degrees.
constexpr float kFireCone = 10.0F;
// How long it remembers where it last saw its target, and being hit.
constexpr double kMemorySeconds = 4.0;
constexpr double kHitMemorySeconds = 3.0;
// A target lost for less than this is expected back, and met with this share of the reaction time.
constexpr double kExpectedBackSeconds = 1.5;
constexpr float kExpectedReaction = 1.0F / 3.0F;
// Allies nearer than this push each other apart.
constexpr float kPersonalSpace = 1.2F;
constexpr float kGoldenAngle = 2.39996323F;  // radians: successive bots part in well-spread directions
constexpr float kArrived = 0.35F;
constexpr float kCoverRadius = 10.0F;
// How long a claim on a cover spot lasts unless renewed (at every look).
constexpr double kClaimSeconds = 1.0;
// After a search that found no cover, it looks again this much later.
constexpr double kCoverSearchSeconds = 1.0;
constexpr float kRetreatRadius = 14.0F;
// Closer than this, a fight is fought out in the open.
constexpr float kTooCloseForCover = 5.0F;

// Numbers the bots of one engine in the order they start, for the log.
struct BotCount {
  int started = 0;
};

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float flatDistance(Vec3 a, Vec3 b) { return flat(a - b).length(); }
float yawOf(Vec3 v) { return std::atan2(v.x, v.z) * kRadToDeg; }
float wrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

}  // namespace

std::string_view BotBrain::stateName(State state) {
  switch (state) {
    case State::Idle: return "idle";
    case State::Hunt: return "hunt";
    case State::Engage: return "engage";
    case State::TakeCover: return "take cover";
    case State::HoldCover: return "hold cover";
    case State::Retreat: return "retreat";
    case State::Dead: return "dead";
  }
  return "?";
}

void BotBrain::onStart() {
  self_ = gameObject().getComponent<Character>();
  body_ = gameObject().getComponent<Rigidbody>();
  inventory_ = gameObject().getComponent<Inventory>();
  health_ = gameObject().getComponent<Health>();
  tally_ = &BotTally::of(engine());
  number_ = ++engine().extension<BotCount>().started;
  table_ = BotSkill::at(skill);
  tableFor_ = skill;
  // Fight with the rifle when there is one, else the first slot.
  if (inventory_ != nullptr && !inventory_->weapons.empty()) inventory_->equip(inventory_->weapons.size() > 1 ? 1 : 0);
  yaw_ = wrapDegrees(transform().eulerAngles().y);
  lastPosition_ = transform().position();
  // Bots spawned together look round in different frames.
  nextThink_ = engine().time().time() + engine().random().range(0.0F, table_.thinkSeconds);
  near_.reserve(16);
  path_.reserve(32);
}

void BotBrain::switchTo(State next, const char* why) {
  if (next == state_) return;
  state_ = next;
  reason_ = why;
  engine().log().write("bot " + std::to_string(number_) + ": " + std::string(stateName(next)) + " (" + why + ")");
}

void BotBrain::onFrame() {
  if (self_ == nullptr || !self_->alive) {
    if (body_ != nullptr) body_->velocity = {};
    switchTo(State::Dead, "killed");
    return;
  }
  Engine& e = engine();
  const double now = e.time().time();
  const float dt = e.time().deltaTime();
  if (skill != tableFor_) {
    table_ = BotSkill::at(skill);
    tableFor_ = skill;
  }
  // A target that falls or goes is noticed at once, not at the next look.
  const Character* t = target_.get();
  const bool targetLost = target_.rawTarget() != nullptr && (t == nullptr || !t->alive);
  if (now >= nextThink_ || targetLost) {
    nextThink_ = now + table_.thinkSeconds;
    think(now);
  }
  const Vec3 velocity = steer(now);
  if (body_ != nullptr) body_->velocity = velocity * (moveSpeed * table_.speedShare);
  turnAndFire(now, dt);
  tallyMotion(dt, velocity.length() > 0.3F);
}

void BotBrain::think(double now) {
  lookRound(now);
  if (target_.get() != nullptr) chooseWeapon(now, distance_);
  decide(now);
  // The spot it holds or makes for stays its own until a little after its next look.
  if (coverSpot_ >= 0) CoverMap::of(engine()).claim(number_, coverSpot_, peek_, now + kClaimSeconds);
}

void BotBrain::lookRound(double now) {
  Engine& e = engine();
  const Vec3 here = transform().position();
  const Vec3 eye = here + Vec3{0, kEyeHeight, 0};
  separation_ = {};
  // The nearest enemies, and its target and whoever hit it wherever they are in range.
  Character* previous = target_.get();
  Character* attacker = self_->lastAttacker();
  const bool hurtRecently = self_->lastHitTime() >= 0 && now - self_->lastHitTime() < kHitMemorySeconds;
  std::array<Character*, kLooks> nearest{};
  // Allies met on the way push it apart from them; nearer than the nearest
  // enemies as they are, the search always meets them.
  const std::size_t found = Character::nearestFew(
      e, here, sightRange,
      [&](const Character& c) {
        if (&c == self_) return false;
        if (enemies(*self_, c)) return true;
        const Vec3 off = flat(here - c.transform().position());
        const float d = off.length();
        if (d >= kPersonalSpace) return false;
        // Two bots on one spot (spawned there) part each its own way.
        const float turn = static_cast<float>(number_) * kGoldenAngle;
        const Vec3 away = d > 1e-3F ? off / d : Vec3{std::sin(turn), 0, std::cos(turn)};
        separation_ += away * ((kPersonalSpace - d) / kPersonalSpace);
        return false;
      },
      nearest);
  near_.assign(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(found));
  for (Character* extra : {previous, hurtRecently ? attacker : nullptr}) {
    if (extra != nullptr && extra->alive && enemies(*self_, *extra) &&
        (extra->transform().position() - here).length() < sightRange &&
        std::find(near_.begin(), near_.end(), extra) == near_.end()) {
      near_.push_back(extra);
    }
  }

  // Threat: nearness, sight, having just hit the bot, and being its target
  // already (so it does not flick between two equal enemies).
  Character* best = nullptr;
  bool bestSeen = false;
  float bestScore = std::numeric_limits<float>::max();
  for (Character* c : near_) {
    const bool visible = sees(e, *self_, eye, *c);
    float score = flatDistance(c->transform().position(), here);
    if (!visible) score += c == previous && now - lastSeenTime_ < kMemorySeconds ? 500.0F : 1000.0F;
    if (c == attacker && hurtRecently) score -= 15.0F;
    if (c == previous) score -= 4.0F;
    if (score < bestScore) {
      bestScore = score;
      best = c;
      bestSeen = visible;
    }
  }
  if (best != previous) {
    seen_ = false;  // a new target is a new sight
    lastSeenTime_ = -1;
    if (best != nullptr && best == attacker && previous != nullptr && hurtRecently) {
      e.log().write("bot " + std::to_string(number_) + ": turns on " + best->gameObject().name() + " (hit by it)");
    }
  }
  // Every new sight of the target takes the reaction time again; a third of
  // it for one it lost only a moment ago (it was peeking, its aim ready).
  if (bestSeen && !seen_) {
    const bool expected = lastSeenTime_ >= 0 && now - lastSeenTime_ < kExpectedBackSeconds;
    reactedAt_ = now + table_.reactionSeconds * (expected ? kExpectedReaction : 1.0F);
  }
  target_ = best;
  seen_ = bestSeen;
  if (best == nullptr) return;
  if (seen_) {
    lastSeenTime_ = now;
    lastSeenAt_ = best->transform().position();
    unseenSince_ = -1;
  } else if (unseenSince_ < 0) {
    unseenSince_ = now;
  }
  distance_ = flatDistance(best->transform().position(), here);
  handledHit_ = self_->lastHitTime();
}

Weapon* BotBrain::weaponIn(int slot) const {
  if (inventory_ == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= inventory_->weapons.size()) return nullptr;
  GameObject* hand = inventory_->weapons[static_cast<std::size_t>(slot)].rightHandItem.get();
  return hand != nullptr ? hand->getComponent<Weapon>() : nullptr;
}

float BotBrain::expectedDamagePerSecond(const Weapon& weapon, float distance) const {
  const float interval = std::max(1e-3F, weapon.effectiveInterval(engine().time().deltaTime()));
  // A strike reaches a body whose surface is within reach.
  if (weapon.melee) return distance <= weapon.range + 0.2F ? weapon.damage / interval : 0.0F;
  if (distance > weapon.range) return 0;
  const float body = std::atan(kBodyHalfWidth / std::max(distance, 0.1F)) * kRadToDeg;
  const float cone = BotSkill::at(skill).aimErrorDegrees + weapon.spreadDegrees;
  const float hits = std::min(1.0F, body / std::max(0.1F, cone * 0.5F));
  return hits * weapon.damage / interval;
}

BotBrain::Band BotBrain::rangeFor(const Weapon& weapon) const {
  if (weapon.melee) return {0, weapon.range * 0.6F};
  // Where about three shots in five land, a little nearer and farther.
  const float cone = BotSkill::at(skill).aimErrorDegrees + weapon.spreadDegrees;
  const float good = kBodyHalfWidth / std::tan(0.3F * cone / kRadToDeg);
  const float nearest = std::clamp(0.6F * good, 2.5F, std::max(2.5F, weapon.range * 0.5F));
  const float farthest = std::clamp(1.4F * good, nearest + 2.0F, std::max(nearest + 2.0F, weapon.range * 0.9F));
  return {nearest, farthest};
}

void BotBrain::chooseWeapon(double now, float distance) {
  if (!table_.switchesWeapons || inventory_ == nullptr) return;
  const int held = inventory_->heldSlot();
  const Weapon* current = weaponIn(held);
  const float now_value = current != nullptr ? expectedDamagePerSecond(*current, distance) : 0.0F;
  int bestSlot = held;
  float bestValue = now_value;
  for (int slot = 0; slot < static_cast<int>(inventory_->weapons.size()); ++slot) {
    const Weapon* w = weaponIn(slot);
    if (w == nullptr || slot == held) continue;
    const float value = expectedDamagePerSecond(*w, distance);
    if (value > bestValue) {
      bestValue = value;
      bestSlot = slot;
    }
  }
  if (bestSlot == held || bestValue <= now_value * kSwitchGain) return;
  inventory_->equip(bestSlot);
  switchedWeaponAt_ = now;
}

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
  const Weapon* weapon = inventory_ != nullptr ? inventory_->currentWeapon() : nullptr;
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
  const Weapon* weapon = inventory_ != nullptr ? inventory_->currentWeapon() : nullptr;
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
    if (!blind && CoverMap::hidden(e, *self_, spot.at, t)) {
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
  const CoverMap::Choice choice = map.find(e, *self_, {number_, now, here, &t, kCoverRadius, true, -1e9F, reach});
  if (choice.spot < 0) nextCoverSearch_ = now + kCoverSearchSeconds;
  if (choice.spot < 0) return false;
  coverSpot_ = choice.spot;
  peek_ = choice.peek;
  leaning_ = false;
  goTo(map.spots()[static_cast<std::size_t>(coverSpot_)].at, now);
  switchTo(State::TakeCover, "taking cover with a line to the enemy");
  return true;
}

bool BotBrain::fallBack(double now) {
  if (!table_.fallsBack || health_ == nullptr || health_->fraction() >= table_.fallBackHealth) return false;
  Engine& e = engine();
  Character& t = *target_;
  const Vec3 here = transform().position();
  const bool threatened = seen_ || (self_->lastHitTime() >= 0 && now - self_->lastHitTime() < 2.0);
  CoverMap& map = CoverMap::of(e);
  const bool retreating = state_ == State::Retreat;
  if (!retreating && !threatened) return false;
  const bool haveSpot = coverSpot_ >= 0 && static_cast<std::size_t>(coverSpot_) < map.spots().size();
  if (retreating && haveSpot) {
    const Vec3 at = map.spots()[static_cast<std::size_t>(coverSpot_)].at;
    // Found at its spot: look once for another, else fight it out from there.
    if (seen_ && flatDistance(here, at) < kArrived * 2 && !CoverMap::hidden(e, *self_, at, t)) {
      coverSpot_ = -1;
    } else {
      goTo(at, now);
      return true;
    }
  }
  if (retreating && !haveSpot && !threatened) {
    move_ = Move::Stop;
    return true;
  }
  const CoverMap::Choice choice = map.find(e, *self_, {number_, now, here, &t, kRetreatRadius, false, -1.0F});
  if (choice.spot >= 0) {
    coverSpot_ = choice.spot;
    peek_ = -1;
    goTo(map.spots()[static_cast<std::size_t>(coverSpot_)].at, now);
    switchTo(State::Retreat, "hurt: falling back to cover");
    return true;
  }
  if (retreating) {
    // Nowhere left to hide: it fights where it stands.
    move_ = seen_ ? Move::Strafe : Move::Stop;
    return true;
  }
  move_ = Move::Away;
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

void BotBrain::goTo(Vec3 goal, double now) {
  move_ = Move::Path;
  const Vec3 here = transform().position();
  // A moving goal is planned for again once it has moved a share of the way.
  const float slack = std::max(1.0F, 0.25F * flatDistance(here, goal));
  if (hasPath_ && flatDistance(goal, pathGoal_) <= slack && now < replanAt_) return;
  NavGrid::of(engine()).findPath(here, goal, path_);
  pathIndex_ = 0;
  pathGoal_ = goal;
  hasPath_ = true;
  replanAt_ = now + 1.5;
}

Vec3 BotBrain::steer(double now) {
  const Vec3 here = transform().position();
  const Character* t = target_.get();
  Vec3 dir;
  if (now < unstickUntil_) {
    dir = unstick_;
  } else if (move_ == Move::Path && hasPath_ && !path_.empty()) {
    while (pathIndex_ + 1 < path_.size() && flatDistance(here, path_[pathIndex_]) < kArrived) ++pathIndex_;
    const Vec3 to = flat(path_[pathIndex_] - here);
    const bool last = pathIndex_ + 1 == path_.size();
    dir = last && to.length() < kArrived * 0.5F ? Vec3{} : to.normalized();
  } else if ((move_ == Move::Strafe || move_ == Move::Away) && t != nullptr) {
    const NavGrid& grid = engine().extension<NavGrid>();
    const Vec3 toward = flat(t->transform().position() - here).normalized();
    Vec3 side = Vec3{toward.z, 0, -toward.x} * strafe_;
    if (!grid.open(here + side * 0.8F)) {
      strafe_ = -strafe_;
      side = -side;
    }
    const Vec3 away = -toward;
    dir = move_ == Move::Away && grid.open(here + away * 0.8F) ? away * 0.8F : side * 0.6F;
  }
  if (dir.length() < 1e-3F) return separation_ * 0.25F;
  return (dir + separation_ * 0.5F).normalized() * std::min(1.0F, dir.length());
}

void BotBrain::turnAndFire(double now, float dt) {
  Character* t = target_.get();
  const Vec3 here = transform().position();
  float desired = yaw_;
  if (t != nullptr && seen_) {
    desired = yawOf(t->transform().position() - here);
  } else if (body_ != nullptr && flat(body_->velocity).length() > 0.5F) {
    desired = yawOf(body_->velocity);
  }
  const float step = table_.turnDegreesPerSecond * dt;
  const float turn = std::clamp(wrapDegrees(desired - yaw_), -step, step);
  if (turn != 0) {
    yaw_ = wrapDegrees(yaw_ + turn);
    transform().setRotation(Quat::euler(0, yaw_, 0));
  }
  if (t == nullptr || !seen_ || !t->alive || now < reactedAt_ || now < switchedWeaponAt_ + kSwitchSeconds) return;
  if (std::fabs(wrapDegrees(desired - yaw_)) > kFireCone) return;
  fire(*t);
}

void BotBrain::fire(Character& target) {
  Weapon* weapon = inventory_ != nullptr ? inventory_->currentWeapon() : nullptr;
  if (weapon == nullptr || !weapon->ready()) return;
  Engine& e = engine();
  const Vec3 eye = transform().position() + Vec3{0, kEyeHeight, 0};
  const Vec3 aim = target.transform().position() + Vec3{0, kChestHeight, 0};
  const float distance = (aim - eye).length();
  if (distance > weapon->range + (weapon->melee ? 0.4F : 0.0F)) return;
  // Never into cover or an ally: the straight line first, then the line the
  // shot will really take. A blocked line is looked at again a little later.
  const double now = e.time().time();
  if (now < nextLineCheck_) return;
  if (lineTo(e, *self_, target, eye, aim) != LineOfFire::Clear) {
    nextLineCheck_ = now + kLineCheckSeconds;
    return;
  }
  const float err = table_.aimErrorDegrees;
  const Quat miss = Quat::euler(e.random().range(-err, err) * 0.5F, e.random().range(-err, err), 0);
  const Vec3 dir = weapon->stray(miss.rotate((aim - eye).normalized()));
  const std::optional<RayHit> hit = weapon->trace(*self_, eye, dir);
  if (classify(hit, *self_, &target, distance) != LineOfFire::Clear) {
    nextLineCheck_ = now + kLineCheckSeconds;
    return;
  }
  const ShotResult shot = weapon->fireTraced(*self_, eye, dir, hit);
  if (!shot.fired) return;
  ++tally_->shots;
  ++tally_->shotsClear;
  const Character* victim = shot.victim.get();
  if (victim != nullptr && victim->gameObject().getComponent<BotBrain>() != nullptr) {
    ++tally_->hitsOnBots;
    if (shot.killed) ++tally_->killsByBots;
  }
}

void BotBrain::tallyMotion(float dt, bool wantsToMove) {
  const Vec3 p = transform().position();
  const float step = flatDistance(p, lastPosition_);
  lastPosition_ = p;
  if (!wantsToMove) {
    windowSeconds_ = 0;
    windowMetres_ = 0;
    return;
  }
  tally_->movingSeconds += dt;
  windowSeconds_ += dt;
  windowMetres_ += step;
  // Half a second with hardly a step: plan afresh and sidestep a little.
  if (windowSeconds_ >= 0.5F && windowSeconds_ - dt < 0.5F && windowMetres_ < 0.25F) {
    replanAt_ = 0;
    const double now = engine().time().time();
    const float a = engine().random().range(0.0F, 360.0F) / kRadToDeg;
    unstick_ = Vec3{std::sin(a), 0, std::cos(a)};
    unstickUntil_ = now + 0.35;
  }
  if (windowSeconds_ >= 1.0F) {
    if (windowMetres_ < 0.5F) tally_->stuckSeconds += windowSeconds_;
    windowSeconds_ = 0;
    windowMetres_ = 0;
  }
}

}  // namespace arena
