#include "shop/weapon_figures.h"

#include <algorithm>

#include "platform/shooter/weapon.h"

namespace arena {

int framesPerShot(float fireInterval, std::int64_t frameMicros) {
  // The same sums the weapon does: double seconds from whole microseconds,
  // the interval widened from float.
  const double ready = static_cast<double>(fireInterval);
  int frames = 1;
  while (static_cast<double>(frames * frameMicros) / Clock::kMicrosPerSecond < ready) ++frames;
  return frames;
}

int shotsToKill(float damage, const StandardTarget& target) {
  const float perHit = damage * target.bodyHitFactor;
  if (perHit <= 0) return 0;
  // Health falls in floats, as it does in a match.
  float health = target.health;
  int shots = 0;
  while (health > 0) {
    health = std::max(0.0F, health - perHit);
    ++shots;
  }
  return shots;
}

WeaponFigures weaponFigures(const Weapon& weapon, const StandardTarget& target, std::int64_t frameMicros) {
  const int frames = framesPerShot(weapon.fireInterval, frameMicros);
  const double secondsPerShot = static_cast<double>(frames * frameMicros) / Clock::kMicrosPerSecond;
  const int shots = shotsToKill(weapon.damage, target);
  return WeaponFigures{
      weapon.damage,
      static_cast<float>(1.0 / secondsPerShot),
      weapon.range,
      shots > 0 ? static_cast<float>((shots - 1) * secondsPerShot) : 0.0F,
  };
}

}  // namespace arena
