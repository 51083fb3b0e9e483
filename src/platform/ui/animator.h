#pragma once
// Plays named clips on an object. There is no pose here, only the clock of
// the clip being played, which is what game code waits on and a front end
// samples. Clips run on scaled game time, so a paused game holds them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace arena {

class Animator : public Component {
 public:
  // Played from its start every time the object becomes active; empty for none.
  std::string defaultClip;

  // Adds a clip, or replaces the one with that name. A clip needs a name and
  // a finite length that is not negative; anything else is a scene-layout error.
  void addClip(std::string name, float seconds, bool loop = false);
  bool hasClip(std::string_view name) const { return findClip(name) != nullptr; }

  // Restarts the clip from its beginning. An unknown name is a scene-layout
  // error; on an object that is not running nothing happens.
  void play(std::string_view name);
  // Ends playback and leaves no current clip.
  void stop();

  // The clip being played, or the one that reached its end and holds there.
  const std::string& currentClip() const { return currentName_; }
  float currentClipLength() const;  // 0 when there is no current clip
  float elapsed() const { return static_cast<float>(elapsed_); }
  bool isPlaying() const { return playing_; }

 protected:
  void onEnable() override;
  void onFrame() override;
  // A hidden animator does not advance, so it must not read as playing.
  void onDisable() override { stop(); }

 private:
  struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;
  };
  const Clip* findClip(std::string_view name) const;

  RecycledVector<Clip> clips_;
  int current_ = -1;
  std::string currentName_;
  double elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace arena
