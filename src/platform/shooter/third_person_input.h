#pragma once
// Turns the input state into the player character's movement, view and
// shots: W A S D move, the mouse axes turn, mouse button 0 fires, button 1
// aims (turning by the zoom multiplier), keys 1 to 4 pick a weapon slot.

#include "platform/core/component.h"

namespace arena {

class Character;
class Inventory;
class Rigidbody;

class ThirdPersonInput : public Component {
 public:
  float horizontalTurnSpeed = 2.0F;
  float verticalTurnSpeed = 1.0F;
  float zoomTurnMultiplier = 1.0F;
  float moveSpeed = 4.5F;
  float eyeHeight = 1.5F;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  bool aiming() const { return aiming_; }

 protected:
  // The layer's own start-up, then the game's hook.
  void onCreate() override;
  virtual void onInputStarted() {}
  void onFrame() override;

 private:
  Character* character_ = nullptr;
  Inventory* inventory_ = nullptr;
  Rigidbody* body_ = nullptr;
  float yaw_ = 0;
  float pitch_ = 0;
  bool aiming_ = false;
};

}  // namespace arena
