#include "lobby/loading_progress.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/scene/scene_load.h"
#include "platform/ui/text.h"

namespace arena {

bool SceneLoadProgress::isDone() const { return load_->isDone(); }
float SceneLoadProgress::progress() const { return load_->progress(); }
void SceneLoadProgress::allowActivation() { load_->setAllowActivation(true); }

std::string loadingPercentText(float percent) {
  std::string digits;
  // Rounds half away from zero; the bar never goes beyond 100.
  if (std::isfinite(percent) && std::fabs(percent) < 1e9F) {
    const long whole = std::lround(percent);
    if (whole != 0) digits = std::to_string(whole);
  }
  return digits + "%";
}

bool drawLoadingFrame(LoadProgress& load, GameObject& bar, Text* text) {
  if (load.isDone()) return false;
  Transform& scale = bar.transform();
  scale.setLocalScale({load.progress(), 0.9F, 1.0F});
  // The text is written before the bar fills, so it never shows 100.
  if (text != nullptr) text->setText(loadingPercentText(scale.localScale().x * 100.0F));
  if (load.progress() == SceneLoad::kReady) {
    scale.setLocalScale({1.0F, 0.9F, 1.0F});
    load.allowActivation();
  }
  return true;
}

}  // namespace arena
