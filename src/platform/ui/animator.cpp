/*
 * Keeps one playback clock over a table of named clips. Playing a clip selects its entry and
 * zeroes the clock; each frame then adds scaled time until the clip's length, where it either
 * holds or wraps. Enabling starts the default clip afresh, or clears playback when none is set.
 * While playing_ is true, current_ is a valid index, which the per-frame lookup relies on.
 */
#include "platform/ui/animator.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"

namespace arena {

void Animator::addClip(std::string name, float seconds, bool loop) {
  if (name.empty() || !std::isfinite(seconds) || seconds < 0) {
    throw SceneLayoutError("bad clip \"" + name + "\" of length " + std::to_string(seconds) + " on \"" +
                           gameObject().path() + "\"");
  }
  for (Clip& clip : clips_) {
    if (clip.name == name) {
      clip.length = seconds;
      clip.loop = loop;
      return;
    }
  }
  clips_.push_back({std::move(name), seconds, loop});
}

const Animator::Clip* Animator::findClip(std::string_view name) const {
  for (const Clip& clip : clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

void Animator::play(std::string_view name) {
  const Clip* clip = findClip(name);
  if (clip == nullptr) {
    throw SceneLayoutError("no clip \"" + std::string(name) + "\" on \"" + gameObject().path() + "\"");
  }
  // A stopped animator would never advance the clip, so it would read as
  // playing for ever.
  if (!isActiveAndEnabled()) return;
  // An index stays good when addClip() grows the vector; a pointer would not. Clips are never
  // removed or reordered.
  current_ = static_cast<int>(clip - clips_.data());
  currentName_ = clip->name;
  elapsed_ = 0;
  playing_ = true;
}

void Animator::stop() {
  current_ = -1;
  currentName_.clear();
  elapsed_ = 0;
  playing_ = false;
}

float Animator::currentClipLength() const {
  return current_ >= 0 ? clips_[static_cast<std::size_t>(current_)].length : 0.0F;
}

void Animator::onEnable() {
  if (defaultClip.empty()) {
    stop();
  } else {
    play(defaultClip);
  }
}

void Animator::onFrame() {
  if (!playing_) return;
  const Clip& clip = clips_[static_cast<std::size_t>(current_)];
  elapsed_ += engine().time().deltaTime();
  if (elapsed_ < clip.length) return;
  if (!clip.loop) {
    elapsed_ = clip.length;
    playing_ = false;
  } else {
    // Wrapping keeps the overshoot: a 1.5 s clip at 1.6 s continues from 0.1. Zero length is split
    // off because fmod by zero gives NaN.
    elapsed_ = clip.length > 0 ? std::fmod(elapsed_, static_cast<double>(clip.length)) : 0.0;
  }
}

}  // namespace arena
