#pragma once
// What the game sounds like, for every host: the menu click of every audio
// source the game starts, and short generated sounds for shots and hits,
// read from the game state after each step. A host plays what it is handed
// (SDL's audio device on the desktop, Web Audio in the browser).

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"

namespace arena {
class AudioSource;
class Engine;
class Scene;
}  // namespace arena

namespace arena::window {

class SoundCues {
 public:
  // Our own key in the store: 1 silences the game's sound.
  static constexpr std::string_view kMuteKey = "ARENA_MUTE";
  static constexpr int kRate = 44100;
  using Samples = std::shared_ptr<const std::vector<float>>;

  enum class Cue { Click, Shot, Hit, Hurt };

  SoundCues();
  virtual ~SoundCues() = default;
  SoundCues(const SoundCues&) = delete;
  SoundCues& operator=(const SoundCues&) = delete;

  static bool muted(Engine& engine);
  static void toggleMute(Engine& engine);

  // After every game step: starts a sound for each thing heard since the last call.
  void listen(Engine& engine);
  // Sounds started (or that would have been, without a device), by cue.
  int heard(Cue cue) const { return heard_[static_cast<std::size_t>(cue)]; }

 protected:
  // Plays mono `samples` at `rate` per second, at `volume` (0..1).
  virtual void output(Samples samples, int rate, float volume) = 0;

 private:
  void play(Cue cue, Samples samples, int rate, float volume);
  void rescan(Engine& engine);

  Samples shot_, hit_, hurt_;
  int heard_[4] = {0, 0, 0, 0};

  // What was seen at the last step, to notice changes.
  const Scene* scene_ = nullptr;
  int stepsSinceScan_ = 0;
  struct Watched {
    Ref<AudioSource> source;
    int plays = 0;
  };
  std::vector<Watched> sources_;
  std::unordered_map<const void*, bool> ready_;     // weapon -> could fire
  std::unordered_map<const void*, float> health_;  // health -> current
};

}  // namespace arena::window
