/*
 * Each component here polls its source every frame, be it the stored prefs, a text or a slider,
 * and writes the result to a widget or its own transform, so nothing has to notify it of a change.
 */
#include "scenes/lobby_status.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/ownership.h"

namespace arena::scenes {

void LevelProgress::onFrame() {
  const prefs::Store& store = engine().prefs();
  // A stored level below 1 counts as level 1.
  const std::int32_t level = std::max(store.getInt(keys::kLevel), 1);
  const auto need = static_cast<float>(xpToLeave(level));
  // 150 experience against a need of 100 gives 1.5, held at a full bar.
  bar->setValue(std::clamp(static_cast<float>(store.getInt(keys::kXp)) / need, 0.0F, 1.0F));
}

void ShownName::onFrame() {
  const bool empty = name->text().empty();
  if (standIn->activeSelf() != empty) standIn->setActive(empty);
}

void Affordable::onFrame() {
  // Coins equal to the cost are enough.
  const bool short_ = engine().prefs().getInt(keys::kCoins) < cost;
  if (price) price->setColor(short_ ? Color{1, 0.35F, 0.3F, 1} : Color{1, 1, 1, 1});
  if (!button) return;
  // The button's backdrop dims, its label says why.
  if (auto* backdrop = button->gameObject().getComponent<Image>()) {
    backdrop->setColor(short_ ? Color{0.35F, 0.36F, 0.42F, 1} : Color{0.20F, 0.45F, 0.85F, 1});
  }
}

void PreviewTurn::onFrame() { transform().setLocalEulerAngles({0, turn->value(), 0}); }

}  // namespace arena::scenes
