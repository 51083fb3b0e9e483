#pragma once
// Button clicks, and a use counter that asks for an interstitial at every
// third counted use.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/audio_clip.h"

namespace arena {

class AudioSource;

class SoundsButtons : public Component {
 public:
  static constexpr std::int32_t kUsesPerInterstitial = 3;
  static constexpr double kInterstitialDelay = 0.5;

  Ref<AudioSource> Audio;
  AudioClip Button;  // empty: the engine's generated menu click (clickSound)
  std::int32_t scrollClickCount = 0;

  void PlayButton();
  void StatisticsCountForAD();
};

}  // namespace arena
