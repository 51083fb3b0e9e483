/*
 * Projects world points to pixels through the camera's transform, and lists enabled cameras with
 * the engine in enabling order.
 */
#include "platform/physics/camera.h"

#include <cmath>
#include <numbers>

#include <algorithm>

#include "platform/core/deterministic_math.h"
#include "platform/core/engine.h"

namespace arena {

Vec3 Camera::worldToScreen(Vec3 world) const {
  const Transform& t = gameObject().transform();
  const Vec3 local = t.rotation().inverse().rotate(world - t.position());
  // Dividing by 360 halves the angle and converts it to radians: 60 degrees at depth 10 gives 10 *
  // tan(30°), about 5.77.
  const float halfHeight = orthographic
                               ? orthographicSize
                               : local.z * det::tan(fieldOfView * std::numbers::pi_v<float> / 360.0F);
  const float aspect = pixelWidth / pixelHeight;
  // Points at the camera itself have no projection; put them at the centre.
  const float nx = halfHeight != 0 ? local.x / (halfHeight * aspect) : 0.0F;
  const float ny = halfHeight != 0 ? local.y / halfHeight : 0.0F;
  // Maps -1..1 onto the view, so nx 0 gives pixel 640 of 1280; points outside it are not clamped.
  return {(nx + 1.0F) * 0.5F * pixelWidth, (ny + 1.0F) * 0.5F * pixelHeight, local.z};
}

void Camera::onEnable() { engine().cameras_.push_back(this); }

void Camera::onDisable() {
  auto& list = engine().cameras_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace arena
