#pragma once
// The lobby's builders, one per area of the screen, and the few shapes they
// share. Only lobby_*.cpp include this; the layout is told in docs/CONTENT.md.

#include <initializer_list>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/scene/scene.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/button.h"
#include "shop/arena_carousel.h"

namespace arena {
class LobbyLoading;
class Text;
}  // namespace arena

namespace arena::scenes::lobby {

// The screen: a header across the top, the menu bar across the bottom, the
// character on the left, the open panel in the middle and the channel tools
// in a column on the right.
inline constexpr Rect kHeaderRect{0, 650, 1280, 70};
inline constexpr Rect kMenuRect{0, 0, 1280, 90};
inline constexpr Rect kPreviewRect{20, 100, 300, 530};
inline constexpr Rect kPanelRect{340, 100, 800, 530};
inline constexpr Rect kToolsRect{1150, 100, 120, 530};
// Carousels fill the middle of a panel; an element is a card this size.
inline constexpr Rect kCarouselRect{340, 160, 800, 350};
inline constexpr float kCardWidth = 240;
inline constexpr float kCardHeight = 330;
inline constexpr float kCardSpacing = 270;
inline constexpr Rect kCardRect{kCarouselRect.x + (kCarouselRect.width - kCardWidth) / 2,
                                kCarouselRect.y + (kCarouselRect.height - kCardHeight) / 2, kCardWidth, kCardHeight};

// What the areas need from each other.
struct Lobby {
  AudioSource& clicks;    // every menu button's click plays here
  GameObject& preview;    // the character model, dressed again after an equip
  GameObject& noMoney;    // the not-enough-coins panel
};

// A menu-style button: it clicks, and with `countsForAds` every third press
// asks for an interstitial.
Button& makeMenuButton(const Lobby& lobby, GameObject& parent, std::string name, std::string label, Rect rect,
                       bool countsForAds = false);
// After the button's own work, shows `shown` and hides the rest of `group`.
void showOnly(Button& button, GameObject& shown, std::initializer_list<GameObject*> group);
// Hides and shows an object again, so that what reads the store only at
// activation (the appliers, the rifle entries) reads it afresh.
void refreshOnPress(Button& button, GameObject& target);

// A list object's first four children, which the carousels after them count
// their slot from: 0 "Title", 1 `second` (returned, for tabs or a legend),
// 2 "Hint", 3 "Frame" (the highlight behind the centred card).
GameObject& addListDecorations(GameObject& list, std::string title, std::string second, std::string hint);

// A carousel object with its elements under "Row", its arrows "Previous" and
// "Next", and the view that moves and shows the cards with it.
struct CarouselParts {
  ArenaCarousel& carousel;
  GameObject& row;
};
CarouselParts makeCarousel(GameObject& list, std::string name);
// A card in a carousel row, laid out at kCardRect.
GameObject& makeCard(GameObject& row, std::string name);

// The areas.
GameObject& buildPreview(Scene& scene);
void buildRoomPanel(const Lobby& lobby, GameObject& panel, GameObject& loadingScreen, LobbyLoading& loading);
void buildWeaponShop(const Lobby& lobby, GameObject& panel);
void buildCosmeticShop(const Lobby& lobby, GameObject& panel);
void buildAccountPanel(const Lobby& lobby, GameObject& panel, Text& nameDisplay);
void buildChannelTools(GameObject& tools);
void buildDailyGift(GameObject& holder);
void buildNoMoneyPanel(GameObject& panel);
LobbyLoading& buildLoadingScreen(GameObject& screen);

}  // namespace arena::scenes::lobby
