#include "scenes/arena_components.h"

#include <cmath>

#include "match/floating_text.h"
#include "profile/ownership.h"
#include "match/room_controller.h"
#include "platform/core/engine.h"
#include "platform/shooter/health.h"
#include "platform/ui/text.h"

namespace arena::scenes {

void CameraFollow::follow() {
  const Vec3 at = target->transform().position();
  transform().setPosition({at.x, at.y + height, at.z});
  transform().setRotation(Quat::euler(90, 0, 0));
}

void ArenaHud::onFrame() {
  // Health shows rounded up, so a player still standing never reads 0.
  healthText->setText(decimal(static_cast<std::int32_t>(std::ceil(health->current))));
  killsText->setText(decimal(match->Kills));
}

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
