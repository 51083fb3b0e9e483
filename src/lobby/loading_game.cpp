/*
 * Begins the lobby load, then dresses the screen, with the background sequence optional.
 */
#include "lobby/loading_game.h"

namespace arena {

void LoadingGame::onStart() {
  loadingGame(kLobbyScene);
  applyVignette();
  if (backGroundImageAndLoop) startBackgroundSequence();
}

}  // namespace arena
