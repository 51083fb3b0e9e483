#include "platform/shooter/weapon.h"

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/shooter/body_part.h"
#include "platform/shooter/character.h"

namespace arena {

bool Weapon::ready() const { return engine().time().time() >= nextShot_; }

ShotResult Weapon::fire(Character& shooter, Vec3 origin, Vec3 direction) {
  ShotResult result;
  if (!ready() || !shooter.alive) return result;
  Engine& e = engine();
  nextShot_ = e.time().time() + fireInterval;
  result.fired = true;
  result.from = origin;

  // Stray within a cone: turn the aim by a random yaw and pitch.
  Vec3 dir = direction.normalized();
  if (!melee && spreadDegrees > 0) {
    const float yaw = e.random().range(-spreadDegrees, spreadDegrees);
    const float pitch = e.random().range(-spreadDegrees, spreadDegrees) * 0.5F;
    dir = Quat::euler(pitch, yaw, 0).rotate(dir).normalized();
  }
  const auto hit = e.physics().raycast(origin, dir, range, &shooter.gameObject());
  result.to = hit ? hit->point : origin + dir * range;
  BodyPartHealth* part = hit ? hit->collider->gameObject().getComponent<BodyPartHealth>() : nullptr;
  result.hitBody = part != nullptr;
  // Kept before the damage lands, so a shot that ends the match is still on record.
  lastShot_ = result;
  lastShotTime_ = e.time().time();
  if (part != nullptr) part->hit(Damage{damage, shooter.gameObject().name(), hit->point});
  return result;
}

}  // namespace arena
