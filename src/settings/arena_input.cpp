/*
 * Links the input and the sensitivity panel to each other when input starts, then loads the stored
 * sensitivities.
 */
#include "settings/arena_input.h"

#include <string>

#include "platform/core/engine.h"
#include "settings/configurations.h"

namespace arena {

void ArenaInput::onInputStarted() {
  GameObject* panel = engine().find(Configurations::kObjectName);
  if (panel == nullptr) throw SceneLayoutError("no active \"" + std::string(Configurations::kObjectName) + "\" object");
  Config = panel->requireComponent<Configurations>();
  // The panel's handlers reach the input through this link, so it has to exist before they run.
  Config->Player = this;
  const prefs::Store& store = engine().prefs();
  applyStoredLookSensitivity(store, *this);
  applyStoredAimSensitivity(store, *this);
}

}  // namespace arena
