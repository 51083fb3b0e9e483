#pragma once
// A background scene load. Its progress goes from 0 to 0.9 over frames while
// the scene is prepared; it holds at 0.9 until activation is allowed, then the
// engine switches scenes at the end of that frame and the load is done.

namespace arena {

class SceneLoad {
 public:
  static constexpr float kReady = 0.9F;

  int sceneIndex() const { return sceneIndex_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowActivation() const { return allowActivation_; }
  void setAllowActivation(bool allow) { allowActivation_ = allow; }

 private:
  friend class Engine;
  explicit SceneLoad(int sceneIndex, bool allow) : sceneIndex_(sceneIndex), allowActivation_(allow) {}

  int sceneIndex_;
  int framesDone_ = 0;
  float progress_ = 0.0F;
  bool allowActivation_;
  bool done_ = false;
};

}  // namespace arena
