/*
 * Carries the state of the player and the match to the screen. The camera, the HUD and the fee tag
 * poll their sources every frame, while the results title and the level caption read theirs once,
 * as their panel is enabled. The pause menu changes the engine's time scale instead, and the
 * panel's active state tells it whether it holds a scale to give back.
 */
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
  // Each reference looked up once a frame: nothing here destroys what they name.
  const Health& player = health.require();
  const RoomController& room = match.require();
  // Health shows rounded up, so a player still standing never reads 0.
  const auto hp = static_cast<std::int32_t>(std::ceil(player.current));
  // Until a first frame has run, the zeros in shown_ describe nothing on screen, so that frame
  // writes every number.
  const bool all = !shown_.set;
  if (all || hp != shown_.health) healthText->setText(decimal(hp));
  if (all || room.Kills != shown_.kills) killsText->setText(decimal(room.Kills));
  if (Text* coinsShown = coinsText.get(); coinsShown != nullptr && (all || room.Golds != shown_.coins)) {
    std::string coins = "+";
    coins += decimal(room.Golds);
    coinsShown->setText(std::move(coins));
  }
  if (Slider* bar = healthBar.get()) bar->setValue(player.fraction());
  if (Text* weaponShown = weaponText.get()) {
    // Searched for until found, then kept; without an inventory or a weapon the name is empty.
    if (!inventory_) inventory_ = player.gameObject().getComponent<Inventory>();
    const Inventory* inventory = inventory_.get();
    const Weapon* weapon = inventory != nullptr ? inventory->currentWeapon() : nullptr;
    const std::string_view name = weapon != nullptr ? std::string_view(weapon->displayName) : std::string_view();
    if (weaponShown->text() != name) weaponShown->setText(std::string(name));
  }
  shown_ = {hp, room.Kills, room.Golds, true};
}

void ResultsTitle::onEnable() { title->setText(health->current > 0 ? "YOU LEFT THE MATCH" : "DEFEATED"); }

void FeeTag::onFrame() {
  const bool none = fee->text() == "-0";
  if (priced->activeSelf() == none) priced->setActive(!none);
  if (freeWord->activeSelf() != none) freeWord->setActive(none);
}

// The level is read as the panel opens, so it must be raised before that.
void LevelUpCaption::onEnable() { caption->setText("LEVEL " + decimal(match->Level) + "!"); }

void DamageNumbersStart::onStart() { FloatingTextControler::Initialize(); }

void PauseMenu::Open() {
  // A second Open would save the paused scale of 0, and Resume would then leave the game frozen.
  if (panel->activeSelf() || results->activeSelf()) return;
  Clock& time = engine().time();
  resumeScale_ = time.timeScale();
  time.setTimeScale(0);
  panel->setActive(true);
}

void PauseMenu::Resume() {
  // With the panel closed, resumeScale_ is stale and could undo a pause that something else holds.
  if (!panel->activeSelf()) return;
  panel->setActive(false);
  engine().time().setTimeScale(resumeScale_);
}

}  // namespace arena::scenes
