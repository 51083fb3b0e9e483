#include "scenes/arena_components.h"

#include <cmath>
#include <string>
#include <utility>

#include "match/floating_text.h"
#include "profile/ownership.h"
#include "match/room_controller.h"
#include "platform/core/engine.h"
#include "platform/shooter/health.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/slider.h"
#include "platform/shooter/third_person_input.h"
#include "platform/ui/text.h"

namespace arena::scenes {

void ShoulderCamera::follow() {
  const ThirdPersonInput::View view = input->cameraView();
  transform().setPosition(view.position);
  transform().setRotation(view.rotation);
}

void ArenaHud::onFrame() {
  // Health shows rounded up, so a player still standing never reads 0.
  const auto hp = static_cast<std::int32_t>(std::ceil(health->current));
  const bool all = !shown_.set;
  if (all || hp != shown_.health) healthText->setText(decimal(hp));
  if (all || match->Kills != shown_.kills) killsText->setText(decimal(match->Kills));
  if (coinsText && (all || match->Golds != shown_.coins)) {
    std::string coins = "+";
    coins += decimal(match->Golds);
    coinsText->setText(std::move(coins));
  }
  if (healthBar) healthBar->setValue(health->fraction());
  if (weaponText) {
    if (!inventory_) inventory_ = health->gameObject().getComponent<Inventory>();
    const Inventory* inventory = inventory_.get();
    const Weapon* weapon = inventory != nullptr ? inventory->currentWeapon() : nullptr;
    const std::string_view name = weapon != nullptr ? std::string_view(weapon->displayName) : std::string_view();
    if (weaponText->text() != name) weaponText->setText(std::string(name));
  }
  shown_ = {hp, match->Kills, match->Golds, true};
}

void ResultsTitle::onEnable() { title->setText(health->current > 0 ? "YOU LEFT THE MATCH" : "DEFEATED"); }

void FeeTag::onFrame() {
  const bool none = fee->text() == "-0";
  if (priced->activeSelf() == none) priced->setActive(!none);
  if (freeWord->activeSelf() != none) freeWord->setActive(none);
}

void LevelUpCaption::onEnable() { caption->setText("LEVEL " + decimal(match->Level) + "!"); }

void DamageNumbersStart::onStart() { FloatingTextControler::Initialize(); }

void PauseMenu::Open() {
  if (panel->activeSelf() || results->activeSelf()) return;
  Clock& time = engine().time();
  resumeScale_ = time.timeScale();
  time.setTimeScale(0);
  panel->setActive(true);
}

void PauseMenu::Resume() {
  if (!panel->activeSelf()) return;
  panel->setActive(false);
  engine().time().setTimeScale(resumeScale_);
}

}  // namespace arena::scenes
