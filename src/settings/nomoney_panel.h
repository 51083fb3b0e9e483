#pragma once
// The not-enough-coins panel: carries the text that shows the price or fee
// the coins do not cover (written by whoever opens the panel) and asks for
// an interstitial a second after it is shown.

#include "platform/core/ref.h"
#include "settings/interstitial_panel.h"

namespace arena {

class Text;

class NomoneyPanel : public InterstitialPanel {
 public:
  NomoneyPanel();

  Ref<Text> Valor;
};

}  // namespace arena
