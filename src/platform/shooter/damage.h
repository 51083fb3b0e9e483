#pragma once
// One hit: how much health it takes and the name of the scene object of the
// character that dealt it (empty when no character did, as for a damage zone).

#include <string>

#include "platform/core/math.h"

namespace arena {

struct Damage {
  float amount = 0;
  std::string sender;
  Vec3 point;  // where it landed, for hit effects
};

}  // namespace arena
