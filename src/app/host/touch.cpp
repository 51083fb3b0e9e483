/*
 * Maps fingers to a stick, a look area and a fire button, each owned by at most one finger at a
 * time. down() claims a control by position; move() and up() then go by finger id, so a finger
 * keeps its control after sliding off it. The results gather in members until apply() writes them
 * into the input state before a game step.
 */
#include "app/host/touch.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/input.h"

namespace arena::window {
namespace {

float centreX(const Rect& r) { return r.x + r.width / 2; }
float centreY(const Rect& r) { return r.y + r.height / 2; }

}  // namespace

bool TouchControls::down(std::int64_t finger, float x, float y) {
  if (kStick.contains(x, y) && stickFinger_ == kNone) {
    stickFinger_ = finger;
    return move(finger, x, y);
  }
  // Tested before the look area, which also covers this rectangle. A second finger here while the
  // button is held falls through and may become the look finger.
  if (kFire.contains(x, y) && fireFinger_ == kNone) {
    fireFinger_ = finger;
    return true;
  }
  if (x >= 640 && lookFinger_ == kNone) {
    lookFinger_ = finger;
    lookX_ = x;
    lookY_ = y;
    return true;
  }
  return false;
}

bool TouchControls::move(std::int64_t finger, float x, float y) {
  if (finger == stickFinger_) {
    const float radius = kStick.width / 2;
    float dx = (x - centreX(kStick)) / radius;
    float dy = (y - centreY(kStick)) / radius;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Limits the push to the circle while keeping its direction. A touch at the corner (290, 290)
    // gives (1, 1), scaled to about (0.71, 0.71), which presses both W and D.
    if (length > 1) {
      dx /= length;
      dy /= length;
    }
    knobX_ = dx;
    knobY_ = dy;
    return true;
  }
  if (finger == lookFinger_) {
    // Summed, since several moves can arrive between two steps; lifting the finger keeps what
    // apply() has not yet taken.
    lookDX_ += x - lookX_;
    lookDY_ += y - lookY_;
    lookX_ = x;
    lookY_ = y;
    return true;
  }
  return finger == fireFinger_;
}

bool TouchControls::up(std::int64_t finger) {
  if (finger == stickFinger_) {
    stickFinger_ = kNone;
    knobX_ = knobY_ = 0;
    return true;
  }
  if (finger == lookFinger_) {
    lookFinger_ = kNone;
    return true;
  }
  if (finger == fireFinger_) {
    fireFinger_ = kNone;
    return true;
  }
  return false;
}

void TouchControls::apply(Input& in) {
  // The stick holds the walking keys only while it is pushed, so it never
  // lets go of keys the keyboard holds.
  const bool pushed = stickFinger_ != kNone;
  // heldKeys_ allows one more pass after the finger lifts. The knob is then at zero, so that pass
  // releases all four keys.
  if (pushed || heldKeys_) {
    in.setKey(keys::kW, knobY_ > kDeadZone);
    in.setKey(keys::kS, knobY_ < -kDeadZone);
    in.setKey(keys::kD, knobX_ > kDeadZone);
    in.setKey(keys::kA, knobX_ < -kDeadZone);
    heldKeys_ = pushed;
  }
  if (lookDX_ != 0 || lookDY_ != 0) {
    // Added to the axis so that mouse motion in the same step still counts: a drag of 10 units
    // adds 3.
    in.setAxis("Mouse X", in.axis("Mouse X") + lookDX_ * kLookScale);
    in.setAxis("Mouse Y", in.axis("Mouse Y") + lookDY_ * kLookScale);
    lookDX_ = lookDY_ = 0;
  }
  if (fireFinger_ != kNone || heldFire_) {
    in.setMouseButton(0, fireFinger_ != kNone);
    heldFire_ = fireFinger_ != kNone;
  }
}

std::array<render::OverlayCircle, 3> TouchControls::shapes() const {
  const float radius = kStick.width / 2;
  const float sx = centreX(kStick), sy = centreY(kStick);
  return {render::OverlayCircle{sx, sy, radius, Color{1, 1, 1, 0.45F}, 3},
          render::OverlayCircle{sx + knobX_ * radius * 0.7F, sy + knobY_ * radius * 0.7F, radius * 0.35F,
                                Color{1, 1, 1, 0.5F}},
          render::OverlayCircle{centreX(kFire), centreY(kFire), kFire.width / 2,
                                firing() ? Color{0.95F, 0.35F, 0.25F, 0.8F} : Color{0.9F, 0.3F, 0.2F, 0.5F}}};
}

}  // namespace arena::window
