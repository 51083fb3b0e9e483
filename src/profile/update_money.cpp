/*
 * Fills two optional menu texts straight from the preference store, so neither needs the profile
 * object to be in the scene.
 */
#include "profile/update_money.h"

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "profile/keys.h"
#include "profile/ownership.h"

namespace arena {

void UpdateMoney::onStart() {
  if (UsernameText) UsernameText->setText(engine().prefs().getString(keys::kUsername));
}

void UpdateMoney::onFrame() {
  if (MoneyText) MoneyText->setText(decimal(engine().prefs().getInt(keys::kCoins)));
}

}  // namespace arena
