#include "platform/shooter/bot_brain.h"

#include <cmath>
#include <numbers>

#include "platform/core/deterministic_math.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/character.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"

namespace arena {
namespace {

constexpr float kRadToDeg = 180.0F / std::numbers::pi_v<float>;
constexpr double kThinkInterval = 0.2;  // re-targeting and strafing decisions
constexpr float kChestHeight = 1.2F;

}  // namespace

void BotBrain::onStart() {
  self_ = gameObject().getComponent<Character>();
  body_ = gameObject().getComponent<Rigidbody>();
  inventory_ = gameObject().getComponent<Inventory>();
  actor_ = gameObject().getComponent<Actor>();
  // Fight with the rifle when there is one, else the first slot.
  if (inventory_ != nullptr && !inventory_->weapons.empty()) inventory_->equip(inventory_->weapons.size() > 1 ? 1 : 0);
}

void BotBrain::switchTo(State next, const char* why) {
  if (next == state_) return;
  state_ = next;
  reason_ = why;
}

Character* BotBrain::pickTarget() const {
  const Actor* mine = actor_;
  const GameObject* me = &gameObject();
  return Character::nearest(engine(), transform().position(), sightRange, [&](const Character& other) {
    if (&other.gameObject() == me) return false;
    const Actor* theirs = other.actor();
    return mine == nullptr || theirs == nullptr || mine->side != theirs->side;
  });
}

void BotBrain::onFrame() {
  Character* self = self_;
  Rigidbody* body = body_;
  if (self == nullptr || !self->alive) {
    if (body != nullptr) body->velocity = {};
    switchTo(State::Dead, "killed");
    return;
  }
  Engine& e = engine();
  const double now = e.time().time();
  if (now >= nextThink_) {
    nextThink_ = now + kThinkInterval;
    Character* picked = pickTarget();
    if (picked != target_.get()) {
      target_ = picked;
      reactedAt_ = now + reactionSeconds();  // a new target takes a moment to react to
    }
    if (e.random().range(0, 5) == 0) strafe_ = -strafe_;
  }
  Character* target = target_.get();
  if (target == nullptr || !target->alive) {
    if (body != nullptr) body->velocity = {};
    switchTo(State::Idle, "no enemy in sight");
    return;
  }

  const Vec3 here = transform().position();
  Vec3 toTarget = target->transform().position() - here;
  toTarget.y = 0;
  const float distance = toTarget.length();
  const Vec3 flat = toTarget.normalized();
  transform().setRotation(Quat::euler(0, det::atan2(flat.x, flat.z) * kRadToDeg, 0));

  Vec3 move;
  if (distance > fightDistance) {
    switchTo(State::Chase, "enemy beyond fighting distance");
    move = flat;
  } else {
    switchTo(State::Fight, "enemy within fighting distance");
    move = Vec3{flat.z, 0, -flat.x} * (0.5F * strafe_);  // circle the enemy
  }
  if (body != nullptr) body->velocity = move.normalized() * moveSpeed;

  if (now < reactedAt_ || distance > sightRange) return;
  Weapon* weapon = inventory_ != nullptr ? inventory_->currentWeapon() : nullptr;
  if (weapon == nullptr || !weapon->ready() || distance > weapon->range) return;
  // Aim at the chest, off by up to the skill's error.
  const Vec3 eye = here + Vec3{0, eyeHeight, 0};
  const Vec3 aimPoint = target->transform().position() + Vec3{0, kChestHeight, 0};
  const float err = aimErrorDegrees();
  // Drawn one at a time: the order of a call's arguments differs between compilers.
  const float yawMiss = e.random().range(-err, err);
  const float pitchMiss = e.random().range(-err, err) * 0.5F;
  const Quat miss = Quat::euler(pitchMiss, yawMiss, 0);
  weapon->fire(*self, eye, miss.rotate((aimPoint - eye).normalized()));
}

}  // namespace arena
