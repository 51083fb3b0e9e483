#pragma once
// What a weapon really does, as the shop shows it. A shot can only go off in
// a frame, so a gun fires once every whole number of frames: its true rate is
// below the nominal 1 / interval whenever the interval is not a multiple of
// the frame. The time to kill counts those frames too.

#include <cstdint>

#include "platform/time/clock.h"

namespace arena {

class Weapon;

struct WeaponFigures {
  float damage;          // per hit, as the weapon deals it
  float shotsPerSecond;  // with the trigger held, at the frame step below
  float range;           // metres; a knife's reach
  float secondsToKill;   // from the first shot to the one that kills the standard bot
};

// The bot the time to kill is measured against: every shot lands on its body,
// which takes `bodyHitFactor` of a weapon's damage.
struct StandardTarget {
  float health = 100;
  float bodyHitFactor = 1;
};

// The headless game's frame: 60 per second, in whole microseconds.
inline constexpr std::int64_t kFigureFrameMicros = Clock::kMicrosPerSecond / 60;

// Frames from one shot to the next with the trigger held: the first frame
// whose game time reaches the last shot's time plus the interval.
int framesPerShot(float fireInterval, std::int64_t frameMicros = kFigureFrameMicros);
// Shots it takes to bring the target from full health to none.
int shotsToKill(float damage, const StandardTarget& target);

WeaponFigures weaponFigures(const Weapon& weapon, const StandardTarget& target,
                            std::int64_t frameMicros = kFigureFrameMicros);

}  // namespace arena
