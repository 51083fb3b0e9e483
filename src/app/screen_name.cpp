/*
 * Names the current screen from the active scene's index and from which panels the engine can
 * find. Panels can be open together, so within a scene the first match wins: settings over an open
 * pause panel gives "settings".
 */
#include "app/screen_name.h"

#include "platform/core/engine.h"
#include "scenes/scene_names.h"

namespace arena::app {

namespace names = scene_names;

std::string screenName(Engine& engine) {
  const int scene = engine.activeSceneIndex();
  const auto shown = [&engine](std::string_view name) { return engine.find(name) != nullptr; };
  if (scene == names::kLobby) {
    if (shown(names::kLobbyLoading)) return "loading";
    if (shown(names::kNoMoneyPanel)) return "no-money";
    if (shown(names::kWeaponShop)) return "shop-weapons";
    if (shown(names::kCosmeticShop)) return "shop-cosmetics";
    if (shown(names::kAccountPanel)) return "account";
    return "lobby";
  }
  if (scene >= names::kFirstArena) {
    if (shown(names::kLevelUpPanel)) return "level-up";
    if (shown(names::kResultsPanel)) return "results";
    if (shown(names::kSettingsPanel)) return "settings";
    if (shown(names::kPausePanel)) return "pause";
    return "arena";
  }
  // Scenes that are neither the lobby nor an arena have no name.
  return "";
}

}  // namespace arena::app
