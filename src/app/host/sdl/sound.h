#pragma once
// The window's sound: what the game sounds like (app/host/sound_cues.h),
// mixed into SDL's default audio device. No device means silence, never an
// error.

#include <SDL.h>

#include <vector>

#include "app/host/sound_cues.h"

namespace arena::window {

class Sound final : public SoundCues {
 public:
  // Opens the default output device when SDL's audio is initialised; else silent.
  Sound();
  ~Sound() override;

  bool hasDevice() const { return device_ != 0; }

 private:
  struct Voice {
    Samples samples;
    double position = 0;
    double step = 1;  // source samples per output sample
    float volume = 1;
  };
  static void mix(void* self, Uint8* stream, int bytes);
  void output(Samples samples, int rate, float volume) override;

  SDL_AudioDeviceID device_ = 0;
  std::vector<Voice> voices_;  // guarded by the device lock
};

}  // namespace arena::window
