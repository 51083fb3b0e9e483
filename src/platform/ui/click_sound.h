#pragma once
// The short click the menus make, generated so that no sound file ships.

#include "platform/ui/audio_clip.h"

namespace arena {

class Engine;

// A sine burst that decays to about 1% by its end. A rate, length or pitch
// that is not positive and finite throws std::invalid_argument.
AudioClip makeClickSound(int sampleRate = 44100, double seconds = 0.03, double frequency = 1800.0);

// The engine's one default click, made on first use and shared by every
// button of that engine (a menu has hundreds).
const AudioClip& clickSound(Engine& engine);

}  // namespace arena
