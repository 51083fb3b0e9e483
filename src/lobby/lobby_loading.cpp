/*
 * Starts the scene load first, then the background images if enabled.
 */
#include "lobby/lobby_loading.h"

namespace arena {

void LobbyLoading::onStart() {
  loadingGame(targetScene);
  if (backGroundImageAndLoop) startBackgroundSequence();
}

}  // namespace arena
