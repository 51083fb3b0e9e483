#pragma once
// One frame of a loading screen: the bar, the percentage text and, once the
// scene is loaded, the hand-over. Kept apart from the component so that any
// progress value can be drawn, not only those the scene loader happens to
// report.

#include <string>

namespace arena {

class GameObject;
class SceneLoad;
class Text;

// What a loading screen reads from a background load.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const = 0;
  virtual void allowActivation() = 0;
};

class SceneLoadProgress : public LoadProgress {
 public:
  explicit SceneLoadProgress(SceneLoad& load) : load_(&load) {}
  bool isDone() const override;
  float progress() const override;
  void allowActivation() override;

 private:
  SceneLoad* load_;
};

// The percentage as the screen shows it: the nearest whole number without
// leading zeros, nothing at all when that is 0, then "%" ("46%", "%").
std::string loadingPercentText(float percent);

// Draws one frame: the bar's horizontal scale is the progress, the text is
// written from the bar, and at 0.9 (loaded, waiting) the bar fills and the
// new scene may take over. False once the load is done.
bool drawLoadingFrame(LoadProgress& load, GameObject& bar, Text* text);

}  // namespace arena
