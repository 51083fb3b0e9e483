#pragma once
// A weapon's fighting stats, on the object held in the character's hand.
// Guns fire hit-scan shots along a ray; knives strike at short range.

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace arena {

class Character;
struct RayHit;

struct ShotResult {
  bool fired = false;
  bool hitBody = false;
  Vec3 from;
  Vec3 to;
  Ref<Character> victim;  // whose body it hit
  bool killed = false;    // the hit took the victim's last health
};

class Weapon : public Component {
 public:
  std::string displayName;
  float damage = 20;
  float fireInterval = 0.25F;  // seconds between shots
  float range = 40;
  float spreadDegrees = 1.5F;  // largest angle a shot strays from the aim
  bool melee = false;          // knives: range is the reach of a strike

  bool ready() const;
  // Fires from `origin` towards `direction`, strayed by the spread, if the
  // interval has passed; the shooter's own body is never hit.
  ShotResult fire(Character& shooter, Vec3 origin, Vec3 direction);
  // The two halves of a shot, for a shooter that checks where its shot will
  // go before it fires (bots): the aim turned by a random draw within the
  // spread, and the shot along exactly that line.
  Vec3 stray(Vec3 direction);
  ShotResult fireExact(Character& shooter, Vec3 origin, Vec3 direction);
  // What a shot along exactly that line would hit first (the shot's own ray),
  // and the shot with that ray already cast.
  std::optional<RayHit> trace(const Character& shooter, Vec3 origin, Vec3 direction) const;
  ShotResult fireTraced(Character& shooter, Vec3 origin, Vec3 direction, const std::optional<RayHit>& hit);
  // Seconds between shots as the frame rate fires them: a shot goes off in a
  // frame, so an interval that is not a whole number of frames rounds up.
  float effectiveInterval(float frameSeconds) const;

  // The last shot that went off, and the game time it did (for tracers);
  // not fired and -1 until the first one.
  const ShotResult& lastShot() const { return lastShot_; }
  double lastShotTime() const { return lastShotTime_; }

 private:
  double nextShot_ = 0;
  ShotResult lastShot_;
  double lastShotTime_ = -1;
};

}  // namespace arena
