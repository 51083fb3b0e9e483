#pragma once
// A panel that asks the channel for an interstitial every time it is shown,
// after its own delay. The request waits on the channel bridge, so hiding
// the panel or leaving the scene does not cancel it.

#include "platform/core/component.h"

namespace arena {

// How long each panel waits, in game time, before it asks.
namespace panel_delays {
inline constexpr double kKilled = 1.5;
inline constexpr double kPause = 1.5;
inline constexpr double kInventory = 1.5;
inline constexpr double kNomoney = 1.0;
}  // namespace panel_delays

class InterstitialPanel : public Component {
 protected:
  explicit InterstitialPanel(double delaySeconds) : delay_(delaySeconds) {}
  void onEnable() override;

 private:
  double delay_;
};

}  // namespace arena
