/*
 * Synthesises a decaying sine as mono samples and keeps one default instance per engine. The
 * caller's rate, length and pitch are checked before they are used in divisions or to size the
 * buffer.
 */
#include "platform/ui/click_sound.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/core/engine.h"

namespace arena {

AudioClip makeClickSound(int sampleRate, double seconds, double frequency) {
  if (sampleRate <= 0 || !std::isfinite(seconds) || seconds <= 0 || !std::isfinite(frequency) || frequency <= 0) {
    throw std::invalid_argument("click sound needs a positive rate, length and pitch");
  }
  constexpr double kPeak = 0.8;        // headroom for several clicks mixed at once
  const double decay = 4.6 / seconds;  // e^-4.6 is about 0.01
  const double rate = static_cast<double>(sampleRate);
  // The defaults give 0.03 * 44100 = 1323 samples.
  const auto count = static_cast<std::size_t>(std::llround(seconds * rate));

  AudioClip clip;
  clip.name = "click";
  clip.sampleRate = sampleRate;
  clip.samples.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double envelope = kPeak * std::exp(-decay * t);
    clip.samples.push_back(static_cast<float>(envelope * std::sin(2 * std::numbers::pi * frequency * t)));
  }
  return clip;
}

const AudioClip& clickSound(Engine& engine) {
  // A local wrapper type, so the engine's extension is requested by a type that belongs to this
  // function alone.
  struct Shared {
    AudioClip clip = makeClickSound();
  };
  return engine.extension<Shared>().clip;
}

}  // namespace arena
