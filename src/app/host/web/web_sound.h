#pragma once
// The page's sound: what the game sounds like (app/host/sound_cues.h),
// played through Web Audio. Browsers start audio only after the player has
// touched the page, so until then the cues pass in silence.

#include "app/host/sound_cues.h"

namespace arena::web {

class WebSound final : public window::SoundCues {
 private:
  void output(Samples samples, int rate, float volume) override;
};

}  // namespace arena::web
