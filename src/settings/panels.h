#pragma once
// The panels that ask for an interstitial when shown and do nothing else.

#include "settings/interstitial_panel.h"

namespace arena {

// The results panel shown when the player has been killed.
class KilledPanel : public InterstitialPanel {
 public:
  KilledPanel() : InterstitialPanel(panel_delays::kKilled) {}
};

class PausePanel : public InterstitialPanel {
 public:
  PausePanel() : InterstitialPanel(panel_delays::kPause) {}
};

class OnenableInventory : public InterstitialPanel {
 public:
  OnenableInventory() : InterstitialPanel(panel_delays::kInventory) {}
};

}  // namespace arena
