#pragma once
// Plays a clip. Nothing is heard here: a front end mixes whatever sources
// are playing, reading the clip, the position and the volume. Playback runs
// on real time, so a click in a paused menu still finishes.

#include "platform/core/component.h"
#include "platform/ui/audio_clip.h"

namespace arena {

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool mute = false;

  // Starts the clip from its beginning, also while it is already playing.
  // With no clip, or on an object that is not running, nothing happens.
  void play();
  void stop();

  bool isPlaying() const { return playing_; }
  double elapsed() const { return elapsed_; }  // seconds into the clip
  int playCount() const { return plays_; }

  float volume() const { return volume_; }
  // Kept in [0, 1]; NaN and infinities are ignored.
  void setVolume(float volume);

 protected:
  void onFrame() override;
  void onDisable() override { stop(); }

 private:
  double elapsed_ = 0;
  float volume_ = 1;
  int plays_ = 0;
  bool playing_ = false;
};

}  // namespace arena
