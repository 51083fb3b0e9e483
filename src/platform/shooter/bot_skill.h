#pragma once
// What a bot's skill (0 clumsy .. 1 sharp) makes of it: how well it aims,
// how fast it reacts to a target coming into sight (every time, not only
// the first), how fast it turns and walks, and which tactics it knows. The tactics
// come in as the skill rises, so each room's bots fight differently, not
// only better: the clumsiest walk in and shoot, then they learn to strafe
// and change weapons, then to take cover and peek, then to fall back hurt.

#include <algorithm>

namespace arena {

struct BotSkill {
  float aimErrorDegrees;    // largest aim error either way
  float reactionSeconds;    // from a target coming into sight to the first shot
  float turnDegreesPerSecond;
  float thinkSeconds;       // between looks round and decisions
  float speedShare;         // of the bot's walking speed: sharp bots move briskly
  bool strafes;             // sidesteps while it fights in the open
  bool switchesWeapons;     // picks the weapon that suits the range
  bool takesCover;          // fights from cover, peeking out
  bool fallsBack;           // retreats to cover when hurt
  float fallBackHealth;     // the share of health it falls back at
  float peekSeconds;        // out of cover before ducking back
  float hideSeconds;        // behind cover between peeks

  static constexpr float kStrafes = 0.3F;
  static constexpr float kSwitchesWeapons = 0.3F;
  static constexpr float kTakesCover = 0.45F;
  static constexpr float kFallsBack = 0.6F;

  static BotSkill at(float skill) {
    const float s = std::clamp(skill, 0.0F, 1.0F);
    const float dull = 1.0F - s;
    return BotSkill{
        2.0F + dull * 16.0F,
        0.25F + dull * 1.0F,
        200.0F + s * 400.0F,
        0.35F - s * 0.15F,
        0.85F + s * 0.3F,
        s >= kStrafes,
        s >= kSwitchesWeapons,
        s >= kTakesCover,
        s >= kFallsBack,
        0.3F + s * 0.1F,
        1.5F + s * 1.5F,
        0.9F - s * 0.4F,
    };
  }
};

}  // namespace arena
