#include "settings/sounds_buttons.h"

#include "platform/channel/channel_bridge.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/click_sound.h"

namespace arena {

void SoundsButtons::PlayButton() {
  AudioSource& source = *Audio;
  source.clip = Button.empty() ? clickSound(engine()) : Button;
  source.play();
}

void SoundsButtons::StatisticsCountForAD() {
  ++scrollClickCount;
  // At or past the third use: a count the scene started high still asks,
  // rather than climbing for ever.
  if (scrollClickCount >= kUsesPerInterstitial) {
    ChannelBridge::instance(engine()).requestInterstitial(kInterstitialDelay);
    scrollClickCount = 0;
  }
}

}  // namespace arena
