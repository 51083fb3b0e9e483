#pragma once
// The fight's overlay drawn from the game's state through the camera: the
// crosshair (red over an enemy), a marker at the screen's edge for every
// enemy out of view, a marker round the crosshair toward the last shot that
// hit the player, and a red flash at the edges when it did.

#include "app/render/camera_view.h"
#include "app/render/ui_batch.h"

namespace arena {
class Engine;
}

namespace arena::render {

class Hud {
 public:
  void draw(UiBatch& ui, Engine& engine, const CameraView& camera, double now);
  // Markers drawn the last frame (for tests).
  int edgeMarkers() const { return edgeMarkers_; }

 private:
  void watchHits(Engine& engine, double now);
  float lastHealth_ = -1;
  double hitAt_ = -10;
  Vec3 hitFrom_;
  bool hitKnown_ = false;
  int edgeMarkers_ = 0;
};

}  // namespace arena::render
