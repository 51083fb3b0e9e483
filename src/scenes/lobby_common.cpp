// The shapes the lobby's areas share: menu buttons, one-of-many panels,
// list decorations and carousels.

#include <utility>

#include "platform/ui/binding.h"
#include "platform/ui/image.h"
#include "scenes/lobby_carousel_view.h"
#include "scenes/lobby_parts.h"
#include "scenes/scene_names.h"
#include "scenes/ui_builders.h"
#include "settings/sounds_buttons.h"

namespace arena::scenes::lobby {

// The sound component sits on the button's own object and plays through the lobby's shared source.
// Its listeners are added here, ahead of whatever the caller adds to the returned button.
Button& makeMenuButton(const Lobby& lobby, GameObject& parent, std::string name, std::string label, Rect rect,
                       bool countsForAds) {
  Button& button = ui::makeButton(parent, std::move(name), std::move(label), rect);
  auto& sounds = button.gameObject().addComponent<SoundsButtons>();
  sounds.Audio = &lobby.clicks;
  button.onClick.add(bindCall(&sounds, &SoundsButtons::PlayButton));
  if (countsForAds) button.onClick.add(bindCall(&sounds, &SoundsButtons::StatisticsCountForAD));
  return button;
}

// Call this once the button's other listeners are added, as these go at the end of its list. With
// a group of A, B and C and B shown, a press hides A, hides C, then shows B. B is skipped in the
// loop so that a press while it is already open doesn't switch it off and on again.
void showOnly(Button& button, GameObject& shown, std::initializer_list<GameObject*> group) {
  for (GameObject* other : group) {
    if (other != &shown) button.onClick.add(bindCall(other, &GameObject::setActive, false));
  }
  button.onClick.add(bindCall(&shown, &GameObject::setActive, true));
}

// The order matters: hiding last would leave the target hidden. A target that was already hidden
// ends up shown.
void refreshOnPress(Button& button, GameObject& target) {
  button.onClick.add(bindCall(&target, &GameObject::setActive, false));
  button.onClick.add(bindCall(&target, &GameObject::setActive, true));
}

// Creation order fixes the child indices, so a new decoration put between these would shift the
// slots counted after them.
GameObject& addListDecorations(GameObject& list, std::string title, std::string second, std::string hint) {
  ui::makeText(list, "Title", std::move(title), ui::within(kPanelRect, 20, 470, 760, 50), 34);
  GameObject& holder = list.createChild(std::move(second));
  ui::makeText(list, "Hint", std::move(hint), ui::within(kPanelRect, 20, 12, 760, 36), 18);
  // Six units wider than the card on every side: a card at 620, 170 sized 240 by 330 gets a frame
  // at 614, 164 sized 252 by 342.
  ui::makePanel(list, "Frame", {kCardRect.x - 6, kCardRect.y - 6, kCardRect.width + 12, kCardRect.height + 12},
                {0.95F, 0.75F, 0.20F, 0.6F});
  return holder;
}

CarouselParts makeCarousel(GameObject& list, std::string name) {
  GameObject& object = list.createChild(std::move(name));
  auto& carousel = object.addComponent<ArenaCarousel>();
  carousel.rect = kCarouselRect;
  carousel.elementWidth = kCardWidth;
  carousel.elementHeight = kCardHeight;
  carousel.spacing = kCardSpacing;
  // Cards get a parent of their own, so the arrows beside it are not counted as elements.
  GameObject& row = object.createChild(std::string(scene_names::kCarouselRow));
  carousel.content = row;
  // The arrows sit in the corners under the row, clear of every card's price and coin.
  Button& previous = ui::makeButton(object, std::string(scene_names::kPreviousButton), "<",
                                    ui::within(kCarouselRect, 20, -46, 70, 40));
  previous.onClick.add(bindCall(&carousel, &Carousel::previous));
  Button& next = ui::makeButton(object, std::string(scene_names::kNextButton), ">",
                                ui::within(kCarouselRect, kCarouselRect.width - 90, -46, 70, 40));
  next.onClick.add(bindCall(&carousel, &Carousel::next));

  // The row is still empty here. The caller must add the cards and their widgets before the view
  // first refreshes, because it records them only once.
  auto& view = object.addComponent<CarouselView>();
  view.carousel = &carousel;
  carousel.onSelectionChanged.add(bindValue(&view, &CarouselView::follow));
  return {carousel, row};
}

GameObject& makeCard(GameObject& row, std::string name) {
  GameObject& card = row.createChild(std::move(name));
  auto& image = card.addComponent<Image>();
  image.sprite = "card";
  // Every card is built at the same centred place, and the view then shifts it to its slot;
  // widgets put on a card must be laid out against this rectangle too.
  image.rect = kCardRect;
  image.setColor({0.16F, 0.19F, 0.25F, 1});
  return card;
}

}  // namespace arena::scenes::lobby
