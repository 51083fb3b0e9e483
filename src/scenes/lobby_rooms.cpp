// The room panel with its carousel, the lobby's loading screen and the
// not-enough-coins panel that a room or a weapon opens.

#include <cmath>
#include <string>

#include "lobby/lobby_loading.h"
#include "lobby/room_system.h"
#include "lobby/rotate_bar.h"
#include "platform/ui/binding.h"
#include "platform/ui/text.h"
#include "scenes/catalogue.h"
#include "scenes/lobby_parts.h"
#include "scenes/lobby_status.h"
#include "scenes/scene_names.h"
#include "scenes/ui_builders.h"
#include "settings/nomoney_panel.h"

namespace arena::scenes::lobby {
namespace {

// A fee of 0 or less reads as free; a fee of 50 reads "Entry: 50".
std::string feeLabel(std::int32_t fee) { return fee <= 0 ? "Free entry" : "Entry: " + std::to_string(fee); }

std::string botsLabel(const catalogue::Room& room) {
  // The skill is a fraction, so 0.35 shows as 35%. Rounding before the cast keeps a product that
  // lands just under a whole number from losing a point.
  const auto skill = static_cast<int>(std::lround(room.botSkill * 100));
  return std::to_string(room.bots) + " bots, skill " + std::to_string(skill) + "%";
}

// Built by appending: GCC 12 at -O3 warns falsely on a one-letter literal
// put before a temporary string.
std::string rewardLabel(const catalogue::Room& room) {
  std::string text = "+";
  text += std::to_string(room.GoldGain) + " coins a kill";
  return text;
}

// The index names the card and its button and is what PlayRoom receives; the fee and the scene
// come from the catalogue's room. The button's bindings hold the address of `rooms`, which sits on
// the panel above the card.
void buildRoomCard(const Lobby& lobby, GameObject& row, RoomSystem& rooms, int index, const catalogue::Room& room) {
  GameObject& card = makeCard(row, "Room" + std::to_string(index));
  const Rect c = kCardRect;
  ui::makeText(card, "Name", std::string(room.RoomName), ui::within(c, 10, 270, 220, 48), 24);
  // Maps are numbered from 1, counting scenes from kFirstArena: a room whose scene is kFirstArena
  // + 2 reads "Map 3". Rooms that share a scene show the same number.
  ui::makeText(card, "Map", "Map " + std::to_string(room.sceneIndex - scene_names::kFirstArena + 1),
               ui::within(c, 10, 236, 220, 30), 18);
  ui::makeText(card, "Bots", botsLabel(room), ui::within(c, 10, 200, 220, 30), 18);
  ui::makeText(card, "Reward", rewardLabel(room), ui::within(c, 10, 166, 220, 30),
               18);
  Text& fee = ui::makeText(card, "Fee", feeLabel(room.entryFee), ui::within(c, 10, 110, 220, 44), 24);
  // The fee is paid last but one: paying shows the loading screen, which
  // reads the chosen scene only when it first runs, at the next frame.
  Button& play = makeMenuButton(lobby, card, scene_names::playRoom(index), "Play", ui::within(c, 20, 12, 200, 52));
  play.onClick.add(bindCall(&rooms, &RoomSystem::PlayRoom, index));
  play.onClick.add(bindCall(&rooms, &RoomSystem::PayRoom, room.entryFee));
  play.onClick.add(bindCall(&rooms, &RoomSystem::ChoseCena, room.sceneIndex));
  auto& affordable = card.addComponent<Affordable>();
  affordable.price = fee;
  affordable.button = play;
  // The same fee goes to PayRoom, so the colour and the charge agree. With a cost of 0 the card
  // turns red only if the stored coins are negative.
  affordable.cost = room.entryFee;
}

}  // namespace

// Needs the loading screen built first, since RoomSystem is handed both its object and its
// LobbyLoading. The one RoomSystem on the panel serves every card.
void buildRoomPanel(const Lobby& lobby, GameObject& panel, GameObject& loadingScreen, LobbyLoading& loading) {
  auto& rooms = panel.addComponent<RoomSystem>();
  rooms.LoadingScene = loadingScreen;
  rooms.Nomoney = lobby.noMoney;
  rooms.Cena = &loading;

  GameObject& list = panel.createChild("Rooms");
  GameObject& legend = addListDecorations(list, "Choose a room", "Legend", "Swipe or use the arrows, then Play");
  ui::makeText(legend, "Text", "The fee is paid as you enter; harder rooms pay more a kill",
               ui::within(kPanelRect, 20, 430, 760, 30), 18);
  const CarouselParts parts = makeCarousel(list, "RoomCarousel");
  int index = 0;
  // The index follows the catalogue's order from 0, so reordering the rooms changes the card
  // names, the button names and the number PlayRoom gets.
  for (const catalogue::Room& room : catalogue::rooms()) buildRoomCard(lobby, parts.row, rooms, index++, room);
}

// Fills a screen that the caller has already hidden and returns its component, which the room
// panel needs for passing on the chosen scene.
LobbyLoading& buildLoadingScreen(GameObject& screen) {
  auto& loading = screen.addComponent<LobbyLoading>();
  // Backdrops take turns while the arena loads; the first is up at once.
  const Color tints[] = {{0.10F, 0.14F, 0.22F, 1}, {0.22F, 0.12F, 0.10F, 1}, {0.10F, 0.20F, 0.12F, 1}};
  int shown = 0;
  for (const Color& tint : tints) {
    GameObject& image = ui::makeImage(screen, "Backdrop" + std::to_string(shown), "loading", ui::kFullScreen, tint)
                            .gameObject();
    image.setActive(shown == 0);
    loading.backgroundImages.emplace_back(image);
    ++shown;
  }
  loading.backGroundImageAndLoop = true;
  loading.LoopTime = 0.8F;
  ui::makeText(screen, "Title", "Entering the arena", {340, 380, 600, 80}, 48);
  // The frame reaches 4 units past the bar on each side (240 - 4 = 236, 800 + 8 = 808) and is made
  // first, so the bar draws over it.
  ui::makePanel(screen, "BarFrame", {236, 116, 808, 32}, {0.2F, 0.2F, 0.2F, 1});
  GameObject& bar = ui::makeImage(screen, "Bar", "bar", {240, 120, 800, 24}, {0.95F, 0.75F, 0.20F, 1}).gameObject();
  loading.bar = bar;
  loading.loadingText = &ui::makeText(screen, "Percent", "", {600, 150, 80, 30}, 22);
  GameObject& spinner = ui::makeImage(screen, "Spinner", "spinner", {1180, 40, 48, 48}).gameObject();
  spinner.addComponent<RotateBar>().speed = 180;
  return loading;
}

void buildNoMoneyPanel(GameObject& panel) {
  auto& nomoney = panel.addComponent<NomoneyPanel>();
  // Repeats the rectangle buildLobby gives this panel; move both together, or the contents leave
  // their backdrop.
  const Rect p{440, 230, 400, 260};
  ui::makeText(panel, "Title", "Not enough coins", ui::within(p, 20, 200, 360, 44), 30);
  // Text, coin and amount read as one line: the text ends at 20 + 200 = 220, the coin spans 230 to
  // 262 and the amount starts at 270.
  ui::makeText(panel, "Message", "This costs", ui::within(p, 20, 150, 200, 40), 22, TextAlign::Right);
  ui::makeImage(panel, "Coin", "coin", ui::within(p, 230, 154, 32, 32), {0.95F, 0.78F, 0.20F, 1});
  nomoney.Valor = &ui::makeText(panel, "Valor", "", ui::within(p, 270, 150, 110, 40), 26, TextAlign::Left);
  // Fixed text, true only while the catalogue's first room has no fee.
  ui::makeText(panel, "Hint", "Every kill pays; the first room is free", ui::within(p, 20, 96, 360, 40), 18);
  Button& close = ui::makeButton(panel, std::string(scene_names::kNoMoneyClose), "OK", ui::within(p, 120, 20, 160, 50));
  close.onClick.add(bindCall(&panel, &GameObject::setActive, false));
}

}  // namespace arena::scenes::lobby
