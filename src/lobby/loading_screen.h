#pragma once
// The loading screen both scene changes run behind: it loads a scene in the
// background with activation held back, draws the progress every frame and
// lets the new scene take over once it is loaded; an optional sequence of
// background images runs meanwhile. LoadingGame and LobbyLoading differ
// only in which scene they load and in LoadingGame's vignette.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/scene_load.h"

namespace arena {

class GameObject;
class Image;
class Text;

class LoadingScreen : public Component {
 public:
  static constexpr const char* kVignetteName = "VignetteEfect";

  Ref<GameObject> bar;
  Ref<Text> loadingText;  // optional
  bool backGroundImageAndLoop = false;
  float LoopTime = 0;
  std::vector<Ref<GameObject>> backgroundImages;
  float vignetteEfectVolue = 0;  // 0..1
  std::shared_ptr<SceneLoad> async;
  Ref<Image> vignetteEfect;

  // Shows this screen and starts loading the scene with this build index.
  void loadingGame(std::int32_t sceneNo);

 protected:
  // Gives the "VignetteEfect" child's image the configured opacity, keeping
  // its colour. A screen without that child simply has no vignette.
  void applyVignette();
  void startBackgroundSequence();

 private:
  Routine loading(std::int32_t sceneNo);
  Routine backgroundSequence();
};

}  // namespace arena
