/*
 * Shifts the widgets of a carousel's cards to follow the row and switches distant cards off. The
 * first refresh snapshots each widget with its element index and built rectangle. Later refreshes
 * place widgets from that snapshot, never from their last position, so errors don't add up.
 * Widgets added after the snapshot are not moved.
 */
#include "scenes/lobby_carousel_view.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/carousel.h"
#include "platform/ui/widget.h"

namespace arena {
namespace {

// Where an element stands when it is the one in the centre.
Rect homeRect(const Carousel& row) {
  return {row.rect.x + (row.rect.width - row.elementWidth) / 2, row.rect.y + (row.rect.height - row.elementHeight) / 2,
          row.elementWidth, row.elementHeight};
}

void collect(const GameObject& object, std::size_t element, std::vector<Ref<Widget>>& out,
             std::vector<std::size_t>& owners) {
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = object.child(i);
    for (Widget* widget : child.getComponents<Widget>()) {
      out.emplace_back(widget);
      owners.push_back(element);
    }
    collect(child, element, out, owners);
  }
}

}  // namespace

void CarouselView::record(const Carousel& row) {
  recorded_ = true;
  for (std::size_t e = 0; e < row.elementCount(); ++e) {
    std::vector<Ref<Widget>> widgets;
    std::vector<std::size_t> owners;
    collect(row.element(e), e, widgets, owners);
    for (std::size_t k = 0; k < widgets.size(); ++k) placed_.push_back({owners[k], widgets[k], widgets[k]->rect});
  }
}

void CarouselView::follow(int /*selected*/) { refresh(true); }

void CarouselView::refresh(bool always) {
  const Carousel& row = carousel.require();
  if (!recorded_) record(row);
  const float position = row.position();
  const int selected = row.selectedIndex();
  // An idle row costs nothing per frame; enabling and selection changes pass `always` to get past
  // this.
  if (!always && position == shownPosition_ && selected == shownSelected_) return;
  shownPosition_ = position;
  shownSelected_ = selected;

  // With reach 1 the limit is 1.5: at position 2 elements 1 to 3 show, and halfway, at 2.5, 1 to
  // 4.
  const auto limit = static_cast<float>(reach) + 0.5F;
  for (std::size_t e = 0; e < row.elementCount(); ++e) {
    const bool near = std::fabs(static_cast<float>(e) - position) <= limit;
    row.element(e).setActive(near || static_cast<int>(e) == selected);
  }
  const Rect home = homeRect(row);
  for (Placed& p : placed_) {
    Widget* widget = p.widget.get();
    if (widget == nullptr) continue;
    const Rect at = row.elementRect(p.element);
    // A widget built at x 640 moves to 910 when its element stands 270 right of home.
    widget->rect = {p.built.x + at.x - home.x, p.built.y + at.y - home.y, p.built.width, p.built.height};
  }
}

}  // namespace arena
