#pragma once
// The arena's screens: the HUD, the pause and sensitivity panels, the
// results, level-up and no-coin panels, all on one canvas. Built before the
// player (the sensitivity settings must be live when the player's input
// starts) and wired to the match once the match controller exists.

#include "platform/core/ref.h"

namespace arena {

class Button;
class Configurations;
class GameObject;
class Health;
class RoomController;
class Scene;
class Slider;
class Text;

namespace scenes {

class ArenaHud;
class LevelUpCaption;
class ResultsTitle;
class PauseMenu;

struct ArenaScreens {
  Ref<GameObject> results;
  Ref<GameObject> levelUp;
  Ref<GameObject> noCoin;
  Ref<GameObject> pause;
  Ref<GameObject> settings;
  Ref<Text> kills;
  Ref<Text> coins;
  Ref<Text> playAgainFee;
  Ref<Slider> barProgress;
  Ref<Slider> barUpto;
  Ref<Slider> lookSlider;
  Ref<Slider> aimSlider;
  Ref<Button> playAgain;
  Ref<Button> home;
  Ref<Button> continueButton;
  Ref<Button> noCoinClose;
  Ref<Button> pauseButton;
  Ref<Button> resume;
  Ref<Button> quit;
  Ref<Button> openConfig;
  Ref<Button> saveConfig;
  Ref<Button> cancelConfig;
  Ref<ArenaHud> hud;
  Ref<ResultsTitle> resultsTitle;
  Ref<LevelUpCaption> levelCaption;
  Ref<PauseMenu> pauseMenu;
  Ref<Configurations> config;
};

// Builds the canvas "ArenaCanvas" with every screen; panels start hidden.
ArenaScreens buildArenaScreens(Scene& scene);
// Points the match controller at its panels and binds every button.
void wireArenaScreens(const ArenaScreens& screens, RoomController& match, Health& playerHealth);

}  // namespace scenes
}  // namespace arena
