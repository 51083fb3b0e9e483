/*
 * Runs a sound's playback clock on unscaled frame time; reaching the clip's length stops it and
 * rewinds to zero.
 */
#include "platform/ui/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace arena {

void AudioSource::play() {
  if (clip.empty() || !isActiveAndEnabled()) return;
  elapsed_ = 0;
  playing_ = true;
  // Counts restarts too, which isPlaying() alone cannot show because it stays true.
  ++plays_;
}

void AudioSource::stop() {
  elapsed_ = 0;
  playing_ = false;
}

void AudioSource::setVolume(float volume) {
  if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0F, 1.0F);
}

void AudioSource::onFrame() {
  if (!playing_) return;
  elapsed_ += engine().time().unscaledDeltaTime();
  if (elapsed_ >= clip.lengthSeconds()) stop();
}

}  // namespace arena
