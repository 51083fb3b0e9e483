#pragma once
// A camera that projects world positions to screen pixels (origin at the
// bottom left). The first active camera marked main is the scene's main camera.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arena {

class Camera : public Component {
 public:
  bool main = true;
  bool orthographic = false;
  float fieldOfView = 60.0F;   // vertical, degrees (perspective)
  float orthographicSize = 10.0F;  // half the view height in world units
  float pixelWidth = 1280.0F;
  float pixelHeight = 720.0F;

  // Screen x and y in pixels, z the distance in front of the camera.
  Vec3 worldToScreen(Vec3 world) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace arena
