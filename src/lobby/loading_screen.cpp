/*
 * Drives a held-back scene load and an image sequence as two independent routines. loadingGame
 * starts the first, which redraws each frame until drawLoadingFrame returns false;
 * startBackgroundSequence starts the second. Neither waits for the other.
 */
#include "lobby/loading_screen.h"

#include "lobby/loading_progress.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace arena {

void LoadingScreen::loadingGame(std::int32_t sceneNo) {
  gameObject().setActive(true);
  startRoutine(loading(sceneNo));
}

Routine LoadingScreen::loading(std::int32_t sceneNo) {
  async = engine().loadSceneAsync(sceneNo);
  async->setAllowActivation(false);
  // The routine keeps its own hold on the load, whatever happens to the field.
  const std::shared_ptr<SceneLoad> load = async;
  SceneLoadProgress progress(*load);
  while (drawLoadingFrame(progress, bar.require(), loadingText.get())) co_await nextFrame();
}

void LoadingScreen::applyVignette() {
  GameObject* child = gameObject().findChild(kVignetteName);
  Image* image = child != nullptr ? child->getComponent<Image>() : nullptr;
  if (image == nullptr) return;
  vignetteEfect = image;
  Color color = image->color();
  color.a = vignetteEfectVolue;
  image->setColor(color);
}

void LoadingScreen::startBackgroundSequence() { startRoutine(backgroundSequence()); }

Routine LoadingScreen::backgroundSequence() {
  for (std::size_t shown = 0; shown < backgroundImages.size(); ++shown) {
    // The wait comes before the switch: with LoopTime 2 and three images, they appear after about
    // 2, 4 and 6 seconds, and the routine ends with the last one on.
    co_await waitSeconds(LoopTime);
    for (const Ref<GameObject>& image : backgroundImages) image->setActive(false);
    backgroundImages[shown]->setActive(true);
  }
}

}  // namespace arena
