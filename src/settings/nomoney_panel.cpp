#include "settings/nomoney_panel.h"

namespace arena {

// The panel's price text is filled in by whoever opens it; the panel itself
// only asks for its interstitial.
NomoneyPanel::NomoneyPanel() : InterstitialPanel(panel_delays::kNomoney) {}

}  // namespace arena
