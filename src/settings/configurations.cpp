/*
 * Moves the two sensitivities between the sliders, the player's input and the preference store.
 * Opening the panel copies the input's values to the sliders, the slider handlers write them back
 * to the input, Save writes input and store, and Cancel reloads the input from the store. The
 * handlers need Player and the slider references to be set.
 */
#include "settings/configurations.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/shooter/third_person_input.h"
#include "platform/ui/slider.h"
#include "profile/keys.h"

namespace arena {

void setLookSensitivity(ThirdPersonInput& input, float value) {
  if (!std::isfinite(value)) return;
  input.horizontalTurnSpeed = value;
  input.verticalTurnSpeed = value;
}

void setAimSensitivity(ThirdPersonInput& input, float value) {
  if (std::isfinite(value)) input.zoomTurnMultiplier = value;
}

void applyStoredLookSensitivity(const prefs::Store& store, ThirdPersonInput& input) {
  // Without the key check, a missing entry would replace the input's own speeds with getFloat's
  // fallback.
  if (store.hasKey(keys::kSensitivity)) setLookSensitivity(input, store.getFloat(keys::kSensitivity));
}

void applyStoredAimSensitivity(const prefs::Store& store, ThirdPersonInput& input) {
  if (store.hasKey(keys::kAimSensitivity)) setAimSensitivity(input, store.getFloat(keys::kAimSensitivity));
}

void Configurations::OpenConfig() {
  SensibilidadeSlider->setValue(Player->horizontalTurnSpeed);
  MiraSensibilidadeSlider->setValue(Player->zoomTurnMultiplier);
}

void Configurations::Sensibilidade() { setLookSensitivity(Player.require(), SensibilidadeSlider->value()); }

void Configurations::ZoomSensibilidade() { setAimSensitivity(Player.require(), MiraSensibilidadeSlider->value()); }

void Configurations::Save() {
  const float look = SensibilidadeSlider->value();
  const float aim = MiraSensibilidadeSlider->value();
  ThirdPersonInput& input = Player.require();
  setLookSensitivity(input, look);
  setAimSensitivity(input, aim);
  prefs::Store& store = engine().prefs();
  // The setters' finite check guards only the input, so the store needs its own. Each value is
  // tested separately, so one that is not finite does not stop the other from being saved.
  if (std::isfinite(look)) store.setFloat(keys::kSensitivity, look);
  if (std::isfinite(aim)) store.setFloat(keys::kAimSensitivity, aim);
}

void Configurations::Cancel() {
  const prefs::Store& store = engine().prefs();
  ThirdPersonInput& input = Player.require();
  applyStoredAimSensitivity(store, input);
  applyStoredLookSensitivity(store, input);
}

}  // namespace arena
