#include "match/player_controller.h"

#include "platform/core/engine.h"
#include "platform/physics/camera.h"
#include "platform/physics/rigidbody.h"

namespace arena {

void PlayerController::onStart() {
  if (!_rigidbody) _rigidbody = gameObject().getComponentInChildren<Rigidbody>();
  if (!_camera) _camera = gameObject().getComponentInChildren<Camera>();
  if (!_rigidbody || !_camera) setEnabled(false);
}

void PlayerController::onPhysicsStep() {
  const Input& in = engine().input();
  const Transform& t = transform();
  // Keys in this order; opposite keys cancel, diagonals are no faster.
  Vec3 move;
  if (in.key(keys::kW)) move += t.forward();
  if (in.key(keys::kS)) move -= t.forward();
  if (in.key(keys::kD)) move += t.right();
  if (in.key(keys::kA)) move -= t.right();
  _rigidbody->velocity = move.normalized() * _moveSpeed;

  // The same frame's mouse movement turns the body again at every step of the frame.
  const Vec3 e = _rigidbody->rotation().eulerAngles();
  const float mouseY = in.axis("Mouse Y");
  const float mouseX = in.axis("Mouse X");
  _rigidbody->moveRotation(Quat::euler(e.x - mouseY * _rotationSpeed, e.y + mouseX * _rotationSpeed, e.z));
}

}  // namespace arena
