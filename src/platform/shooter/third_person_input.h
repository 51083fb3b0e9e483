#pragma once
// Turns the input state into the player character's movement, view and
// shots: W A S D move, the mouse axes turn, mouse button 0 fires, button 1
// aims (turning by the zoom multiplier), keys 1 to 4 pick a weapon slot.
// The view is over the shoulder: shots leave the eye toward whatever the
// camera's centre ray (the crosshair) meets, so they land where it points.

#include "platform/core/component.h"
#include "platform/core/math.h"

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

  // The shoulder camera's place in the look's frame (x right, y up, z
  // forward) from the eye, and how far it keeps from what it is pulled in by.
  Vec3 shoulderOffset{0.7F, 0.5F, -3.6F};
  float cameraMargin = 0.3F;

  struct View {
    Vec3 position;
    Quat rotation;
  };
  Vec3 eye() const;
  Vec3 look() const { return turn().rotate({0, 0, 1}); }
  // Where the shoulder camera stands, pulled in before a wall or the floor
  // between it and the eye; it looks along the look.
  View cameraView() const;
  // From the eye toward the first thing on the camera's centre ray past the
  // eye (or a far point on it), so the shot goes where the crosshair is.
  Vec3 aimDirection() const;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  bool aiming() const { return aiming_; }

 protected:
  // The layer's own start-up, then the game's hook.
  void onCreate() override;
  virtual void onInputStarted() {}
  void onFrame() override;

 private:
  // Turns kept with the angles they were worked out for: the look changes
  // once a frame at most, but the camera, the aim and the facing each ask
  // for it, and the look and the facing share one yaw's sine and cosine.
  struct KeptYaw {
    float yaw = 0;
    Quat factor;
    bool set = false;
    const Quat& of(float yawDegrees);
  };
  struct KeptTurn {
    float pitch = 0, yaw = 0;
    Quat turn;
    bool set = false;
    const Quat& of(float pitchDegrees, float yawDegrees, KeptYaw& yawFactor);
  };
  const Quat& turn() const { return look_.of(pitch_, yaw_, yawFactor_); }

  Character* character_ = nullptr;
  Inventory* inventory_ = nullptr;
  Rigidbody* body_ = nullptr;
  float yaw_ = 0;
  float pitch_ = 0;
  bool aiming_ = false;
  mutable KeptYaw yawFactor_;
  mutable KeptTurn look_;
  KeptTurn facing_;  // the body's, upright
};

}  // namespace arena
