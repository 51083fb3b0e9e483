#pragma once
// The short click the menus make, generated so that no sound file ships.

#include "platform/ui/audio_clip.h"

namespace arena {

// A sine burst that decays to about 1% by its end. A rate, length or pitch
// that is not positive and finite throws std::invalid_argument.
AudioClip makeClickSound(int sampleRate = 44100, double seconds = 0.03, double frequency = 1800.0);

}  // namespace arena
