/*
 * Turns a camera pose and field of view into one view-projection matrix whose picture lands on a
 * chosen rectangle of the window. Both factories fill the same fields and multiply projection by
 * view; toWindow then applies that matrix to single points, so overlays agree with what is drawn
 * through it. Camera space has z pointing ahead, which makes clip w equal the depth.
 */
#include "app/render/camera_view.h"

#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/physics/camera.h"

namespace arena::render {
namespace {

constexpr float kNear = 0.1F;
constexpr float kFar = 400;

// The camera's frustum mapped so its 16:9 (aspect) picture fills `into`,
// a rectangle of a window of the given size.
glm::mat4 projection(float tanHalf, float aspect, const PixelRect& into, int widthPx, int heightPx) {
  const auto w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
  // The picture's half size in NDC, and its centre's place.
  const float sx = into.w / w, sy = into.h / h;
  // Window y runs down and NDC y up, hence the flip in cy. A picture filling the left half of a
  // window 1920 wide has its centre at 480, so cx is -0.5.
  const float cx = (into.x + into.w / 2) / w * 2 - 1;
  const float cy = 1 - (into.y + into.h / 2) / h * 2;
  glm::mat4 p(0.0F);
  p[0][0] = sx / (tanHalf * aspect);
  p[1][1] = sy / tanHalf;
  // The view looks along +z: clip w is the depth.
  p[2][0] = cx;
  // Multiplied by the depth here and divided by it again later, the centre offset stays the same
  // at every distance.
  p[2][1] = cy;
  // Together with p[3][2] this maps depth 0.1 to NDC -1 and 400 to 1.
  p[2][2] = (kFar + kNear) / (kFar - kNear);
  p[2][3] = 1;
  p[3][2] = -2 * kFar * kNear / (kFar - kNear);
  return p;
}

glm::mat4 view(Vec3 position, Quat rotation) {
  // The camera's axes become the matrix's rows, which inverts the rotation; the dot products below
  // then move the camera to the origin.
  const Vec3 r = rotation.rotate({1, 0, 0}), u = rotation.rotate({0, 1, 0}), f = rotation.rotate({0, 0, 1});
  glm::mat4 v(1.0F);
  v[0][0] = r.x;
  v[1][0] = r.y;
  v[2][0] = r.z;
  v[0][1] = u.x;
  v[1][1] = u.y;
  v[2][1] = u.z;
  v[0][2] = f.x;
  v[1][2] = f.y;
  v[2][2] = f.z;
  v[3][0] = -dot(r, position);
  v[3][1] = -dot(u, position);
  v[3][2] = -dot(f, position);
  return v;
}

// Dividing by 360 halves the angle as well as converting it: 60 degrees gives tan 30, about 0.577.
float tanHalf(float fovDegrees) { return std::tan(fovDegrees * std::numbers::pi_v<float> / 360.0F); }

}  // namespace

CameraView CameraView::of(const Camera& camera, int widthPx, int heightPx) {
  CameraView c;
  const Transform& t = camera.gameObject().transform();
  c.position = t.position();
  c.rotation = t.rotation();
  c.tanHalfFov = tanHalf(camera.fieldOfView);
  c.aspect = camera.pixelHeight > 0 ? camera.pixelWidth / camera.pixelHeight : kCanvasWidth / kCanvasHeight;
  c.canvas = Viewport::fit(widthPx, heightPx);
  c.widthPx = widthPx;
  c.heightPx = heightPx;
  c.viewProjection = projection(c.tanHalfFov, c.aspect, c.canvas.canvas(), widthPx, heightPx) * view(c.position, c.rotation);
  return c;
}

CameraView CameraView::looking(Vec3 position, Quat rotation, float fovDegrees, const PixelRect& into, int widthPx,
                               int heightPx) {
  CameraView c;
  c.position = position;
  c.rotation = rotation;
  c.tanHalfFov = tanHalf(fovDegrees);
  c.aspect = into.h > 0 ? into.w / into.h : 1;
  c.canvas = Viewport::fit(widthPx, heightPx);
  c.widthPx = widthPx;
  c.heightPx = heightPx;
  c.viewProjection = projection(c.tanHalfFov, c.aspect, into, widthPx, heightPx) * view(position, rotation);
  return c;
}

Vec3 CameraView::toWindow(Vec3 world) const {
  const glm::vec4 clip = viewProjection * glm::vec4(world.x, world.y, world.z, 1);
  const float depth = clip.w;
  // Keeps the divide finite at the camera's plane. The returned depth stays unclamped, and a
  // negative one comes with x and y mirrored.
  const float w = std::abs(depth) > 1e-5F ? depth : 1e-5F;
  return {(clip.x / w + 1) / 2 * static_cast<float>(widthPx), (1 - clip.y / w) / 2 * static_cast<float>(heightPx), depth};
}

}  // namespace arena::render
