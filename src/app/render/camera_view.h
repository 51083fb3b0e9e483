#pragma once
// The scene's main camera as GL matrices, with the canvas's 16:9 picture
// mapped onto the canvas rectangle of the window and the view extended
// round it, so projected points (the damage numbers, the HUD's markers)
// land where the scenes' own camera projection puts them on the canvas.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/render/viewport.h"
#include "platform/core/math.h"

namespace arena {
class Camera;
}

namespace arena::render {

struct CameraView {
  glm::mat4 viewProjection{1};
  Vec3 position;
  Quat rotation;
  float tanHalfFov = 0.6F;
  float aspect = kCanvasWidth / kCanvasHeight;
  Viewport canvas;
  int widthPx = 1, heightPx = 1;

  static CameraView of(const Camera& camera, int widthPx, int heightPx);
  // A camera at a place looking along a rotation, for pictures (the lobby's preview).
  static CameraView looking(Vec3 position, Quat rotation, float fovDegrees, const PixelRect& into, int widthPx,
                            int heightPx);

  // Window pixels (origin top left) of a world point, and its depth ahead of the camera.
  Vec3 toWindow(Vec3 world) const;
  Vec3 forward() const { return rotation.rotate({0, 0, 1}); }
};

}  // namespace arena::render
