#pragma once
// Keeps a carousel's elements drawable: the carousel moves only each
// element's own rectangle, so this moves every widget below an element
// along with it, and shows only the elements near the one in view (plus the
// selected one), so a long row neither spills over the rest of the screen
// nor takes presses meant for its neighbours.

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace arena {

class Carousel;
class Widget;

class CarouselView : public Component {
 public:
  Ref<Carousel> carousel;
  int reach = 1;  // elements either side of the position that stay shown

  // Selection listener: the selected element is shown at once, so a press
  // right after a selection finds its buttons.
  void follow(int selected);

 protected:
  void onEnable() override { refresh(true); }
  void onFrame() override { refresh(false); }

 private:
  struct Placed {
    std::size_t element;
    Ref<Widget> widget;
    Rect built;  // as laid out for the element standing in the centre
  };
  void record(const Carousel& row);
  void refresh(bool always);

  std::vector<Placed> placed_;
  bool recorded_ = false;
  float shownPosition_ = 0;
  int shownSelected_ = -1;
};

}  // namespace arena
