// Scene loading: at once (at the end of the frame) or in the background.

#include <algorithm>
#include <string>

#include "platform/core/engine.h"

namespace arena {

void Engine::loadScene(int index) {
  if (inFrame_) {
    pendingLoad_ = index;
    return;
  }
  if (auto scene = buildScene(index)) switchTo(std::move(scene));
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int index) {
  std::shared_ptr<SceneLoad> load(new SceneLoad(index, true));
  loads_.push_back({load, nullptr});
  return load;
}

std::unique_ptr<Scene> Engine::buildScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    log_.error("error: scene index " + std::to_string(index) + " is not in the build list of " +
               std::to_string(sceneCount()) + " scenes");
    return nullptr;
  }
  const SceneEntry& entry = buildList_[static_cast<std::size_t>(index)];
  auto scene = std::make_unique<Scene>(*this, index, entry.name);
  guarded(nullptr, ("building scene " + entry.name).c_str(), [&] { entry.build(*scene); });
  return scene;
}

void Engine::advanceLoads() {
  if (loads_.empty()) return;
  PendingLoad& front = loads_.front();
  SceneLoad& load = *front.load;
  if (load.progress_ < SceneLoad::kReady) {
    ++load.framesDone_;
    const int frames = std::max(1, config_.sceneLoadFrames);
    if (load.framesDone_ >= frames) {
      // The scene is prepared now and waits, not yet live, for activation.
      front.staged = buildScene(load.sceneIndex_);
      load.progress_ = SceneLoad::kReady;
      if (!front.staged) {
        load.done_ = true;
        loads_.erase(loads_.begin());
      }
    } else {
      load.progress_ = SceneLoad::kReady * static_cast<float>(load.framesDone_) / static_cast<float>(frames);
    }
    return;
  }
  if (!load.allowActivation_) return;
  std::unique_ptr<Scene> scene = std::move(front.staged);
  std::shared_ptr<SceneLoad> finished = front.load;
  loads_.erase(loads_.begin());
  switchTo(std::move(scene));
  finished->done_ = true;
}

void Engine::switchTo(std::unique_ptr<Scene> scene) {
  // The old scene goes with all its callbacks while it is still the active
  // one, so anything its components create on the way out goes with it.
  while (active_->rootCount() > 0) destroyNow(active_->root(active_->rootCount() - 1));
  active_ = std::move(scene);
  active_->live_ = true;
  for (std::size_t i = 0; i < active_->rootCount(); ++i) goLive(active_->root(i));
  if (sceneLoaded_) sceneLoaded_(*active_);
}

}  // namespace arena
