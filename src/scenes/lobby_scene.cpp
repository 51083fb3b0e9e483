// The lobby: the wallet and level header, the menu that switches between the
// room panel, the two shops and the account panel, the character preview,
// the channel tools and the overlays (not enough coins, loading).

#include <string>

#include "lobby/lobby_loading.h"
#include "lobby/room_system.h"
#include "platform/physics/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "profile/level_update.h"
#include "profile/update_money.h"
#include "scenes/game_scenes.h"
#include "scenes/lobby_parts.h"
#include "scenes/lobby_status.h"
#include "scenes/scene_names.h"
#include "scenes/ui_builders.h"

namespace arena::scenes {
namespace {

using lobby::Lobby;

// More levels than this keep showing the last badge, which reads "20+".
constexpr int kLevelBadges = 20;

// Returns the name text, which the account panel's login writes as well.
Text& buildHeader(GameObject& header) {
  ui::makeImage(header, "CoinIcon", "coin", {20, 665, 40, 40}, {0.95F, 0.78F, 0.20F, 1});
  Text& coins = ui::makeText(header, std::string(scene_names::kCoinsText), "0", {70, 660, 200, 50}, 28,
                             TextAlign::Left);
  Text& name = ui::makeText(header, "UsernameText", "", {300, 660, 360, 50}, 26, TextAlign::Left);
  auto& shown = header.addComponent<ShownName>();
  shown.name = name;
  shown.standIn = ui::makeText(header, "NameStandIn", "Guest", {300, 660, 360, 50}, 26, TextAlign::Left).gameObject();
  // Under the level badge, the way to the next level.
  Slider& toNext = ui::makeSlider(header, "LevelProgress", {690, 652, 140, 8}, 0, 1, 0);
  toNext.interactable = false;
  header.addComponent<LevelProgress>().bar = toNext;
  auto& money = header.addComponent<UpdateMoney>();
  money.MoneyText = &coins;
  money.UsernameText = &name;

  // Every badge sits on the same spot; a higher level's badge is drawn last,
  // so the highest one shown is the one seen.
  GameObject& badges = ui::makePanel(header, "LevelBadges", {690, 660, 140, 50}, {0.25F, 0.20F, 0.45F, 1})
                           .gameObject();
  badges.addComponent<LevelUpdate>().NextLevel = false;
  for (int level = 1; level <= kLevelBadges; ++level) {
    const std::string label = "Lv " + std::to_string(level) + (level == kLevelBadges ? "+" : "");
    ui::makeText(badges, "Level" + std::to_string(level), label, {690, 660, 140, 50}, 26).gameObject().setActive(false);
  }
  return name;
}

void buildMenu(const Lobby& lobby, GameObject& menu, GameObject& rooms, GameObject& weapons, GameObject& cosmetics,
               GameObject& account) {
  struct Entry {
    std::string_view name;
    const char* label;
    GameObject& panel;
    bool countsForAds;
  };
  // Shop visits count towards the every-third-use interstitial; playing does not.
  const Entry entries[] = {
      {scene_names::kOpenRooms, "Play", rooms, false},
      {scene_names::kOpenWeaponShop, "Weapons", weapons, true},
      {scene_names::kOpenCosmeticShop, "Wardrobe", cosmetics, true},
      {scene_names::kOpenAccount, "Account", account, false},
  };
  float x = 340;
  for (const Entry& e : entries) {
    Button& button = lobby::makeMenuButton(lobby, menu, std::string(e.name), e.label, {x, 20, 190, 50}, e.countsForAds);
    lobby::showOnly(button, e.panel, {&rooms, &weapons, &cosmetics, &account});
    x += 205;
  }
}

GameObject& makeScreenPanel(GameObject& canvas, std::string_view name, Rect rect, bool shown) {
  GameObject& panel = ui::makePanel(canvas, std::string(name), rect).gameObject();
  panel.setActive(shown);
  return panel;
}

}  // namespace

void buildLobby(Scene& scene) {
  auto& clicks = scene.create("MenuAudio").addComponent<AudioSource>();
  GameObject& preview = lobby::buildPreview(scene);
  GameObject& cameraObject = scene.create("LobbyCamera");
  cameraObject.transform().setLocalPosition({0, 1.1F, -4.5F});
  cameraObject.addComponent<Camera>();

  Canvas& canvas = ui::makeCanvas(scene, "LobbyCanvas");
  GameObject& root = canvas.gameObject();
  // Draw order is child order: the screen's parts first, the overlays last.
  ui::makePanel(root, "Background", ui::kFullScreen, {0.05F, 0.06F, 0.09F, 1});
  GameObject& header = ui::makePanel(root, "Header", lobby::kHeaderRect).gameObject();
  GameObject& menu = ui::makePanel(root, "Menu", lobby::kMenuRect).gameObject();
  ui::makeImage(root, "PreviewFrame", "frame", lobby::kPreviewRect, {0.30F, 0.34F, 0.42F, 1});
  // Dragging across the figure turns it: an unseen slider over the frame ("turntable").
  Slider& turn = ui::makeSlider(root.findChild("PreviewFrame") != nullptr ? *root.findChild("PreviewFrame") : root,
                                "PreviewTurn", lobby::kPreviewRect, -180, 180, 0);
  turn.gameObject().addComponent<Image>().sprite = "turntable";
  preview.addComponent<PreviewTurn>().turn = turn;
  GameObject& rooms = makeScreenPanel(root, scene_names::kRoomPanel, lobby::kPanelRect, true);
  GameObject& weapons = makeScreenPanel(root, scene_names::kWeaponShop, lobby::kPanelRect, false);
  GameObject& cosmetics = makeScreenPanel(root, scene_names::kCosmeticShop, lobby::kPanelRect, false);
  GameObject& account = makeScreenPanel(root, scene_names::kAccountPanel, lobby::kPanelRect, false);
  GameObject& tools = root.createChild("ChannelTools");
  GameObject& gameCenter = root.createChild("GameCenter");
  GameObject& noMoney = makeScreenPanel(root, scene_names::kNoMoneyPanel, {440, 230, 400, 260}, false);
  GameObject& loadingScreen = makeScreenPanel(root, scene_names::kLobbyLoading, ui::kFullScreen, false);

  const Lobby lobby{clicks, preview, noMoney};
  Text& name = buildHeader(header);
  buildMenu(lobby, menu, rooms, weapons, cosmetics, account);
  LobbyLoading& loading = lobby::buildLoadingScreen(loadingScreen);
  lobby::buildRoomPanel(lobby, rooms, loadingScreen, loading);
  lobby::buildWeaponShop(lobby, weapons);
  lobby::buildCosmeticShop(lobby, cosmetics);
  lobby::buildAccountPanel(lobby, account, name);
  lobby::buildChannelTools(tools);
  lobby::buildDailyGift(gameCenter);
  lobby::buildNoMoneyPanel(noMoney);
}

}  // namespace arena::scenes
