#pragma once
// Fades and tints compute colours; a front end turns channels into bytes. So
// a stored channel is always in [0, 1], and a NaN or infinite one is refused.

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace arena {

inline Color clampedColor(Color wanted, Color old) {
  const auto channel = [](float v, float kept) { return std::isfinite(v) ? std::clamp(v, 0.0F, 1.0F) : kept; };
  return {channel(wanted.r, old.r), channel(wanted.g, old.g), channel(wanted.b, old.b), channel(wanted.a, old.a)};
}

}  // namespace arena
