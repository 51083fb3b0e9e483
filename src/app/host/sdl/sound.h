#pragma once
// What the window plays: the menu click of every audio source the game
// starts, and short generated sounds for shots and hits, read from the game
// state after each step. No audio device means silence, never an error.

#include <SDL.h>

#include <cstdint>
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

class Sound {
 public:
  // Our own key in the store: 1 silences the window's sound.
  static constexpr std::string_view kMuteKey = "ARENA_MUTE";
  static constexpr int kRate = 44100;

  enum class Cue { Click, Shot, Hit, Hurt };

  // Opens the default output device when SDL's audio is initialised; else silent.
  Sound();
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  bool hasDevice() const { return device_ != 0; }
  static bool muted(Engine& engine);
  static void toggleMute(Engine& engine);

  // After every game step: starts a sound for each thing heard since the last call.
  void listen(Engine& engine);
  // Sounds started (or that would have been, without a device), by cue.
  int heard(Cue cue) const { return heard_[static_cast<std::size_t>(cue)]; }

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0;
    double step = 1;  // source samples per output sample
    float volume = 1;
  };
  static void mix(void* self, Uint8* stream, int bytes);
  void play(Cue cue, std::shared_ptr<const std::vector<float>> samples, int rate, float volume);
  void rescan(Engine& engine);

  SDL_AudioDeviceID device_ = 0;
  std::vector<Voice> voices_;  // guarded by the device lock
  std::shared_ptr<const std::vector<float>> shot_, hit_, hurt_;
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
