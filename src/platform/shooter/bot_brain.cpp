#include "platform/core/deterministic_math.h"
#include "platform/shooter/bot_brain.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/bot_common.h"
#include "platform/shooter/bot_sight.h"
#include "platform/shooter/bot_tally.h"
#include "platform/shooter/character.h"
#include "platform/shooter/cover_map.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"

// The brain's frame and its look round: what it sees, whom it targets and
// which weapon it takes. Its tactics, movement and aim are in
// bot_tactics.cpp, bot_motion.cpp and bot_aim.cpp.

namespace arena {
namespace {

using namespace bot;

// Enemies looked at with rays in one look round, nearest first (the target
// and whoever hit the bot are looked at as well).
constexpr int kLooks = 4;
// Half the width of a body, for how likely a shot at some distance hits.
constexpr float kBodyHalfWidth = 0.35F;
// A weapon must be worth this much more than the one in hand to switch.
constexpr float kSwitchGain = 1.15F;
// How long it remembers being hit.
constexpr double kHitMemorySeconds = 3.0;
// A target lost for less than this is expected back, and met with this share of the reaction time.
constexpr double kExpectedBackSeconds = 1.5;
constexpr float kExpectedReaction = 1.0F / 3.0F;
// Allies nearer than this push each other apart.
constexpr float kPersonalSpace = 1.2F;
constexpr float kGoldenAngle = 2.39996323F;  // radians: successive bots part in well-spread directions
// How long a claim on a cover spot lasts unless renewed (at every look).
constexpr double kClaimSeconds = 1.0;

// Numbers the bots of one engine in the order they start, for the log.
struct BotCount {
  int started = 0;
};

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
}

void BotBrain::onCreate() {
  // Sized as the bot is made, with the rest of its storage.
  near_.reserve(16);
  path_.reserve(32);
}

void BotBrain::switchTo(State next, const char* why) {
  if (next == state_) return;
  state_ = next;
  reason_ = why;
  Log& log = engine().log();
  if (!log.showsDebugLines()) return;
  log.write("bot " + std::to_string(number_) + ": " + std::string(stateName(next)) + " (" + why + ")");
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
  Character* t = target_.get();
  const bool targetLost = target_.rawTarget() != nullptr && (t == nullptr || !t->alive);
  if (now >= nextThink_ || targetLost) {
    nextThink_ = now + table_.thinkSeconds;
    think(now);
    t = target_.get();  // the look may have turned it to another
  }
  // Looked up once: nothing from here to the shot changes the target, and
  // the bot moves only in the physics step.
  const Vec3 here = transform().position();
  const Vec3 velocity = steer(now, t, here);
  if (body_ != nullptr) body_->velocity = velocity * (moveSpeed * table_.speedShare);
  turnAndFire(now, dt, t, here);
  tallyMotion(dt, velocity.length() > 0.3F, here);
}

void BotBrain::think(double now) {
  lookRound(now);
  if (target_.get() != nullptr) chooseWeapon(now, distance_);
  decide(now);
  // The spot it holds or makes for stays its own until a little after its next look.
  if (coverSpot_ >= 0) CoverMap::of(engine()).claim(number_, coverSpot_, peek_, now, now + kClaimSeconds);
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
  auto accept = [&](const Character& c) {
    if (&c == self_) return false;
    if (enemies(*self_, c)) return true;
    const Vec3 off = flat(here - c.transform().position());
    const float d = off.length();
    if (d >= kPersonalSpace) return false;
    // Two bots on one spot (spawned there) part each its own way.
    const float turn = static_cast<float>(number_) * kGoldenAngle;
    const Vec3 away = d > 1e-3F ? off / d : Vec3{det::sin(turn), 0, det::cos(turn)};
    separation_ += away * ((kPersonalSpace - d) / kPersonalSpace);
    return false;
  };
  // Allies farther off than personal space do nothing here: the search passes them unasked.
  const Actor* side = self_->actor();
  const std::size_t found = Character::nearestFew(e, here, sightRange, std::ref(accept), nearest, kPersonalSpace,
                                                  side != nullptr ? std::optional<int>(side->side()) : std::nullopt);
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
    const bool visible = sees(e, eye, *c);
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
    if (best != nullptr && best == attacker && previous != nullptr && hurtRecently && e.log().showsDebugLines()) {
      e.log().write("bot " + std::to_string(number_) + ": turns on " + std::string(best->gameObject().name()) +
                    " (hit by it)");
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

Weapon* BotBrain::heldWeapon() {
  if (inventory_ == nullptr) return nullptr;
  if (inventory_->equips() != heldFor_) {
    held_ = inventory_->currentWeapon();
    heldFor_ = inventory_->equips();
  }
  return held_.get();
}

float BotBrain::expectedDamagePerSecond(const Weapon& weapon, float distance) const {
  const float interval = std::max(1e-3F, weapon.effectiveInterval(engine().time().deltaTime()));
  // A strike reaches a body whose surface is within reach.
  if (weapon.melee) return distance <= weapon.range + 0.2F ? weapon.damage / interval : 0.0F;
  if (distance > weapon.range) return 0;
  const float body = det::atan(kBodyHalfWidth / std::max(distance, 0.1F)) * kRadToDeg;
  const float cone = BotSkill::at(skill).aimErrorDegrees + weapon.spreadDegrees;
  const float hits = std::min(1.0F, body / std::max(0.1F, cone * 0.5F));
  return hits * weapon.damage / interval;
}

BotBrain::Band BotBrain::rangeFor(const Weapon& weapon) const {
  if (weapon.melee) return {0, weapon.range * 0.6F};
  // Where about three shots in five land, a little nearer and farther.
  const float cone = BotSkill::at(skill).aimErrorDegrees + weapon.spreadDegrees;
  const float good = kBodyHalfWidth / det::tan(0.3F * cone / kRadToDeg);
  const float nearest = std::clamp(0.6F * good, 2.5F, std::max(2.5F, weapon.range * 0.5F));
  const float farthest = std::clamp(1.4F * good, nearest + 2.0F, std::max(nearest + 2.0F, weapon.range * 0.9F));
  return {nearest, farthest};
}

void BotBrain::chooseWeapon(double now, float distance) {
  if (!table_.switchesWeapons || inventory_ == nullptr) return;
  const int held = inventory_->heldSlot();
  const Weapon* current = heldWeapon();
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
  Log& log = engine().log();
  if (!log.showsDebugLines()) return;
  log.write("bot " + std::to_string(number_) + ": takes " +
            inventory_->weapons[static_cast<std::size_t>(bestSlot)].name + " at " +
            std::to_string(static_cast<int>(distance)) + " m");
}

}  // namespace arena
