/*
 * Mixes the playing voices into SDL's audio device. output() adds voices on the caller's side, and
 * SDL calls mix() from its audio thread, so voices_ is shared under the device lock.
 */
#include "app/host/sdl/sound.h"

#include <algorithm>
#include <cstring>

namespace arena::window {

Sound::Sound() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &Sound::mix;
  want.userdata = this;
  SDL_AudioSpec got{};
  // The final 0 allows no format changes: SDL converts if needed, and mix() can count on mono
  // floats at kRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

Sound::~Sound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void Sound::mix(void* self, Uint8* stream, int bytes) {
  auto& sound = *static_cast<Sound*>(self);
  const auto frames = static_cast<std::size_t>(bytes) / sizeof(float);
  std::vector<float> out(frames, 0.0F);
  for (Voice& v : sound.voices_) {
    const std::vector<float>& s = *v.samples;
    // A source at half of kRate has step 0.5, so each sample is used twice.
    for (std::size_t i = 0; i < frames && v.position < static_cast<double>(s.size()); ++i) {
      out[i] += s[static_cast<std::size_t>(v.position)] * v.volume;
      v.position += v.step;
    }
  }
  std::erase_if(sound.voices_, [](const Voice& v) { return v.position >= static_cast<double>(v.samples->size()); });
  for (float& f : out) f = std::clamp(f, -1.0F, 1.0F);
  std::memcpy(stream, out.data(), frames * sizeof(float));
}

void Sound::output(Samples samples, int rate, float volume) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  // With 32 voices already playing, the new sound is dropped.
  if (voices_.size() < 32) {
    voices_.push_back(Voice{std::move(samples), 0, static_cast<double>(rate) / kRate, volume});
  }
  SDL_UnlockAudioDevice(device_);
}

}  // namespace arena::window
