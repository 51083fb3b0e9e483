#pragma once
// What the game shows, as a short name for pictures and for the page:
// "lobby", "shop-weapons", "shop-cosmetics", "account", "no-money",
// "loading", "arena", "pause", "settings", "results", "level-up"; empty
// while booting.

#include <string>

namespace arena {
class Engine;
}

namespace arena::app {

std::string screenName(Engine& engine);

}  // namespace arena::app
