#pragma once
// Base of everything drawn on a canvas. A front end walks the tree in
// hierarchy order, so later siblings are drawn on top of earlier ones.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arena {

class Canvas;

class Widget : public Component {
 public:
  // Where it sits on its canvas, in canvas units, origin bottom left.
  Rect rect;

  // The nearest canvas at or above this object; null outside any canvas.
  Canvas* canvas() const;
};

}  // namespace arena
