// The first scene: the profile, its name text and the loading screen that
// leads into the lobby.

#include <string>

#include "lobby/loading_game.h"
#include "lobby/rotate_bar.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/play_fab_login.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"

namespace arena::scenes {

void buildBoot(Scene& scene) {
  scene.create(std::string(PlayFabLogin::kObjectName)).addComponent<PlayFabLogin>();

  GameObject& canvasObject = scene.create("BootCanvas");
  auto& canvas = canvasObject.addComponent<Canvas>(1280.0F, 720.0F);
  canvas.rect = {0, 0, 1280, 720};
  auto& name = canvasObject.createChild("Username").addComponent<Text>();
  name.rect = {40, 660, 400, 40};
  name.fontSize = 24;

  // The loading screen: a bar that grows from the left, its percentage, a
  // spinner and a dark vignette over everything.
  GameObject& loading = canvasObject.createChild(std::string(scene_names::kBootLoading));
  auto& screen = loading.addComponent<LoadingGame>();
  screen.vignetteEfectVolue = 0.35F;
  GameObject& title = loading.createChild("Title");
  auto& titleText = title.addComponent<Text>();
  titleText.setText("ARENA");
  titleText.fontSize = 72;
  titleText.alignment = TextAlign::Center;
  titleText.rect = {340, 380, 600, 120};
  GameObject& bar = loading.createChild("Bar");
  auto& barImage = bar.addComponent<Image>();
  barImage.rect = {240, 120, 800, 24};
  barImage.setColor({0.95F, 0.75F, 0.2F, 1});
  screen.bar = bar;
  auto& percent = loading.createChild("Percent").addComponent<Text>();
  percent.rect = {600, 150, 80, 30};
  percent.alignment = TextAlign::Center;
  screen.loadingText = &percent;
  GameObject& spinner = loading.createChild("Spinner");
  spinner.addComponent<Image>().rect = {1180, 40, 48, 48};
  spinner.addComponent<RotateBar>().speed = 180;
  auto& vignette = loading.createChild(LoadingScreen::kVignetteName).addComponent<Image>();
  vignette.rect = {0, 0, 1280, 720};
  vignette.setColor({0, 0, 0, 1});
}

}  // namespace arena::scenes
