#pragma once
// The loading screen of the first scene: it leads into the lobby, scene 1,
// and sets its vignette.

#include "lobby/loading_screen.h"

namespace arena {

class LoadingGame : public LoadingScreen {
 public:
  static constexpr std::int32_t kLobbyScene = 1;

 protected:
  void onStart() override;
};

}  // namespace arena
