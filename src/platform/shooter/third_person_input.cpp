#include "platform/shooter/third_person_input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/character.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"

namespace arena {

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
  root.transform().setRotation(Quat::euler(0, yaw_, 0));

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
      if (Weapon* weapon = inventory_->currentWeapon()) {
        const Vec3 eye = root.transform().position() + Vec3{0, eyeHeight, 0};
        weapon->fire(*character_, eye, Quat::euler(pitch_, yaw_, 0).rotate({0, 0, 1}));
      }
    }
  }
}

}  // namespace arena
