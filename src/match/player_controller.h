#pragma once
// Moves and turns a physics body directly with W A S D and the mouse,
// without the shooter layer. It acts only where a scene carries it.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace arena {

class Camera;
class Rigidbody;

class PlayerController : public Component {
 public:
  Ref<Rigidbody> _rigidbody;
  Ref<Camera> _camera;  // must exist on the object or below it; not used otherwise
  float _moveSpeed = 1.0F;
  float _rotationSpeed = 1.0F;  // degrees per unit of mouse axis, per physics step

 protected:
  void onStart() override;
  void onPhysicsStep() override;
};

}  // namespace arena
