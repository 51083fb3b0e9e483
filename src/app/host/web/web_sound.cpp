#include "app/host/web/web_sound.h"

// The page's side (page/arena_library.js): one buffer of mono samples, played once.
extern "C" void arena_web_play(const float* samples, int count, int rate, float volume);

namespace arena::web {

void WebSound::output(Samples samples, int rate, float volume) {
  arena_web_play(samples->data(), static_cast<int>(samples->size()), rate, volume);
}

}  // namespace arena::web
