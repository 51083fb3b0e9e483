#include "platform/shooter/weapon.h"

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/body_part.h"
#include "platform/shooter/character.h"

namespace arena {

bool Weapon::ready() const { return engine().time().time() >= nextShot_; }

ShotResult Weapon::fire(Character& shooter, Vec3 origin, Vec3 direction) {
  if (!ready() || !shooter.alive) return {};
  return fireExact(shooter, origin, stray(direction));
}

Vec3 Weapon::stray(Vec3 direction) {
  // Stray within a cone: turn the aim by a random yaw and pitch.
  Vec3 dir = direction.normalized();
  if (!melee && spreadDegrees > 0) {
    Random& random = engine().random();
    const float yaw = random.range(-spreadDegrees, spreadDegrees);
    const float pitch = random.range(-spreadDegrees, spreadDegrees) * 0.5F;
    dir = Quat::euler(pitch, yaw, 0).rotate(dir).normalized();
  }
  return dir;
}

ShotResult Weapon::fireExact(Character& shooter, Vec3 origin, Vec3 direction) {
  if (!ready() || !shooter.alive) return {};
  return fireTraced(shooter, origin, direction, trace(shooter, origin, direction));
}

std::optional<RayHit> Weapon::trace(const Character& shooter, Vec3 origin, Vec3 direction) const {
  return engine().physics().raycast(origin, direction.normalized(), range, &shooter.gameObject());
}

ShotResult Weapon::fireTraced(Character& shooter, Vec3 origin, Vec3 direction, const std::optional<RayHit>& hit) {
  ShotResult result;
  if (!ready() || !shooter.alive) return result;
  Engine& e = engine();
  nextShot_ = e.time().time() + fireInterval;
  result.fired = true;
  result.from = origin;
  const Vec3 dir = direction.normalized();
  result.to = hit ? hit->point : origin + dir * range;
  BodyPartHealth* part = hit ? hit->collider->gameObject().getComponent<BodyPartHealth>() : nullptr;
  result.hitBody = part != nullptr;
  Character* victim = part != nullptr ? part->gameObject().getComponentInParent<Character>() : nullptr;
  const bool wasAlive = victim != nullptr && victim->alive;
  if (victim != nullptr) {
    result.victim = victim;
    victim->noteHitBy(shooter);
  }
  // Kept before the damage lands, so a shot that ends the match is still on record.
  lastShot_ = result;
  lastShotTime_ = e.time().time();
  if (part != nullptr) part->hit(Damage{damage, std::string(shooter.gameObject().name()), hit->point});
  // The victim may be gone now (a kill that ends the scene); its reference says so.
  if (wasAlive) {
    const Character* after = result.victim.get();
    result.killed = after == nullptr || !after->alive;
  }
  return result;
}

float Weapon::effectiveInterval(float frameSeconds) const {
  if (!(frameSeconds > 0)) return fireInterval;
  // The shot goes off in the first frame at or after the interval.
  return std::ceil(fireInterval / frameSeconds - 1e-4F) * frameSeconds;
}

}  // namespace arena
