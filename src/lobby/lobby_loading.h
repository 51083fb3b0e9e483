#pragma once
// The lobby's loading screen: shown once the room fee is paid, it loads the
// scene the room controls chose. It reads that index when it first runs, so
// a choice made in the same press as the payment still counts.

#include <cstdint>

#include "lobby/loading_screen.h"

namespace arena {

class LobbyLoading : public LoadingScreen {
 public:
  std::int32_t targetScene = 0;

 protected:
  void onStart() override;
};

}  // namespace arena
