#pragma once
// The phone controls on the screen: a movement stick at the bottom left, a
// look area over the rest of the right half and a fire button at the bottom
// right. Fingers drive them, and so can the mouse (for testing on a desktop).
// They write the same input state as the keyboard and the mouse do.

#include <cstdint>

#include <array>

#include "app/render/renderer.h"
#include "platform/core/math.h"

namespace arena {
class Input;
}

namespace arena::window {

class TouchControls {
 public:
  static constexpr Rect kStick{50, 50, 240, 240};
  static constexpr Rect kFire{1050, 70, 170, 170};
  static constexpr float kLookScale = 0.3F;  // axis units per canvas unit of drag
  static constexpr float kDeadZone = 0.3F;   // of the stick's radius
  static constexpr std::int64_t kMouse = -1; // the finger id the mouse plays

  bool visible = false;

  // A finger (or the mouse) going down, moving or lifting at a canvas point.
  // Returns true when a control took it.
  bool down(std::int64_t finger, float x, float y);
  bool move(std::int64_t finger, float x, float y);
  bool up(std::int64_t finger);

  // Before a game step: the stick's keys, the look drag since the last step
  // and the fire button go into the input state.
  void apply(Input& in);
  // The stick's ring and knob and the fire button, for the renderer to draw over the fight.
  std::array<render::OverlayCircle, 3> shapes() const;

  Vec3 stick() const { return {knobX_, knobY_, 0}; }  // -1..1 each way
  bool firing() const { return fireFinger_ != kNone; }

 private:
  static constexpr std::int64_t kNone = -2;
  std::int64_t stickFinger_ = kNone;
  std::int64_t lookFinger_ = kNone;
  std::int64_t fireFinger_ = kNone;
  float knobX_ = 0, knobY_ = 0;
  float lookX_ = 0, lookY_ = 0;  // the look finger's last point
  float lookDX_ = 0, lookDY_ = 0;
  bool heldKeys_ = false;  // whether the stick holds any key now
  bool heldFire_ = false;  // whether the fire button holds the trigger now
};

}  // namespace arena::window
