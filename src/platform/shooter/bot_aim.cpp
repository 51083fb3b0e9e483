// How a bot turns and shoots: its skill's turning rate, its reaction, and
// never a shot into cover or an ally.

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/bot_brain.h"
#include "platform/shooter/bot_common.h"
#include "platform/shooter/bot_sight.h"
#include "platform/shooter/bot_tally.h"
#include "platform/shooter/character.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"

namespace arena {
namespace {

using namespace bot;

// Seconds from taking a weapon in hand to its first shot.
constexpr double kSwitchSeconds = 0.4;
// Seconds before a line of fire found blocked is looked at again.
constexpr double kLineCheckSeconds = 0.1;
// It fires only when facing its target within this many degrees.
constexpr float kFireCone = 10.0F;

}  // namespace

void BotBrain::turnAndFire(double now, float dt, Character* t, Vec3 here) {
  float desired = yaw_;
  if (t != nullptr && seen_) {
    desired = yawOf_(t->transform().position() - here);
  } else if (body_ != nullptr && flat(body_->velocity).length() > 0.5F) {
    desired = yawOf_(body_->velocity);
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
  Engine& e = engine();
  // A blocked line of fire is looked at again a little later; till then nothing here changes.
  const double now = e.time().time();
  if (now < nextLineCheck_) return;
  Weapon* weapon = heldWeapon();
  if (weapon == nullptr || !weapon->ready()) return;
  const Vec3 eye = transform().position() + Vec3{0, kEyeHeight, 0};
  const Vec3 aim = target.transform().position() + Vec3{0, kChestHeight, 0};
  const float distance = (aim - eye).length();
  if (distance > weapon->range + (weapon->melee ? 0.4F : 0.0F)) return;
  // Never into cover or an ally: the straight line first, then the line the
  // shot will really take.
  if (lineTo(e, *self_, target, eye, aim) != LineOfFire::Clear) {
    nextLineCheck_ = now + kLineCheckSeconds;
    return;
  }
  const float err = table_.aimErrorDegrees;
  // Drawn one at a time: the order of a call's arguments differs between compilers.
  const float yawMiss = e.random().range(-err, err);
  const float pitchMiss = e.random().range(-err, err) * 0.5F;
  const Quat miss = Quat::euler(pitchMiss, yawMiss, 0);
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

}  // namespace arena
