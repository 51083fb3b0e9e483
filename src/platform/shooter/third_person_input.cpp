#include "platform/shooter/third_person_input.h"

#include <algorithm>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/character.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"

namespace arena {
namespace {

constexpr float kFarAim = 200;      // metres: the crosshair's point when the ray meets nothing
constexpr float kNearestCamera = 0.2F;  // the camera never comes closer to the eye than this

// Angles compared by their bits, not their values (0 equals -0), so that a
// kept turn is exactly what working it out again would give.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

const Quat& ThirdPersonInput::KeptYaw::of(float yawDegrees) {
  if (!set || !sameBits(yaw, yawDegrees)) {
    factor = Quat::yawFactor(yawDegrees);
    yaw = yawDegrees;
    set = true;
  }
  return factor;
}

const Quat& ThirdPersonInput::KeptTurn::of(float pitchDegrees, float yawDegrees, KeptYaw& yawFactor) {
  if (!set || !sameBits(pitch, pitchDegrees) || !sameBits(yaw, yawDegrees)) {
    turn = Quat::euler(yawFactor.of(yawDegrees), pitchDegrees, 0);
    pitch = pitchDegrees;
    yaw = yawDegrees;
    set = true;
  }
  return turn;
}

Vec3 ThirdPersonInput::eye() const {
  const GameObject& root = character_ != nullptr ? character_->gameObject() : gameObject();
  return root.transform().position() + Vec3{0, eyeHeight, 0};
}

ThirdPersonInput::View ThirdPersonInput::cameraView() const {
  const Quat& look = turn();
  const Vec3 from = eye();
  const Vec3 back = look.rotate(shoulderOffset);
  const float want = back.length();
  float reach = want;
  const GameObject* self = character_ != nullptr ? &character_->gameObject() : nullptr;
  if (const auto hit = engine().physics().raycast(from, back.normalized(), want + cameraMargin, self)) {
    reach = std::clamp(hit->distance - cameraMargin, kNearestCamera, want);
  }
  return {from + back.normalized() * reach, look};
}

Vec3 ThirdPersonInput::aimDirection() const {
  const View view = cameraView();
  const Vec3 forward = look();
  const Vec3 from = eye();
  // The ray starts level with the eye, so nothing between the camera and
  // the shooter (its own head, a box edge behind it) takes the shot.
  const Vec3 start = view.position + forward * dot(from - view.position, forward);
  const GameObject* self = character_ != nullptr ? &character_->gameObject() : nullptr;
  const auto hit = engine().physics().raycast(start, forward, kFarAim, self);
  const Vec3 target = hit ? hit->point : start + forward * kFarAim;
  const Vec3 to = target - from;
  return dot(to, forward) > 0.05F ? to.normalized() : forward;
}

void ThirdPersonInput::onCreate() {
  character_ = gameObject().getComponentInParent<Character>();
  inventory_ = gameObject().getComponentInParent<Inventory>();
  body_ = gameObject().getComponentInParent<Rigidbody>();
  yaw_ = transform().eulerAngles().y;
  onInputStarted();
}

void ThirdPersonInput::onFrame() {
  if (character_ == nullptr || !character_->alive) {
    if (body_ != nullptr) body_->velocity = {};
    return;
  }
  const Input& in = engine().input();
  aiming_ = in.mouseButton(1);
  const float turn = aiming_ ? zoomTurnMultiplier : 1.0F;
  yaw_ += in.axis("Mouse X") * horizontalTurnSpeed * turn;
  pitch_ = std::clamp(pitch_ - in.axis("Mouse Y") * verticalTurnSpeed * turn, -80.0F, 80.0F);
  GameObject& root = character_->gameObject();
  root.transform().setRotation(facing_.of(0, yaw_, yawFactor_));

  Vec3 move;
  const Vec3 forward = root.transform().forward();
  const Vec3 right = root.transform().right();
  if (in.key(keys::kW)) move += forward;
  if (in.key(keys::kS)) move -= forward;
  if (in.key(keys::kD)) move += right;
  if (in.key(keys::kA)) move -= right;
  if (body_ != nullptr) body_->velocity = move.normalized() * moveSpeed;

  if (inventory_ != nullptr) {
    for (int slot = 0; slot < 4; ++slot) {
      if (in.key('1' + slot) && static_cast<std::size_t>(slot) < inventory_->weapons.size() &&
          slot != inventory_->heldSlot()) {
        inventory_->equip(slot);
      }
    }
    if (in.mouseButton(0)) {
      // Held down, the button asks every frame; the aim's two rays are cast
      // only when the weapon would take the shot.
      Weapon* weapon = inventory_->currentWeapon();
      if (weapon != nullptr && weapon->ready()) weapon->fire(*character_, eye(), aimDirection());
    }
  }
}

}  // namespace arena
