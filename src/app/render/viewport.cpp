/*
 * Computes the scale and offset that place a canvas in the window.
 */
#include "app/render/viewport.h"

#include <algorithm>

namespace arena::render {

Viewport Viewport::fit(int widthPx, int heightPx) {
  Viewport v;
  const auto w = static_cast<float>(std::max(widthPx, 1));
  const auto h = static_cast<float>(std::max(heightPx, 1));
  v.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  // The spare space is split evenly: a 1600x720 window has scale 1 and originX 160.
  v.originX = (w - kCanvasWidth * v.scale) / 2;
  v.originY = (h - kCanvasHeight * v.scale) / 2;
  return v;
}

Viewport Viewport::forReference(float width, float referenceHeight) const {
  // Written as a negated test so NaN is turned away too.
  if (!(width > 0) || !(referenceHeight > 0)) return *this;
  Viewport v = *this;
  v.scale = scale * std::min(kCanvasWidth / width, kCanvasHeight / referenceHeight);
  v.height = referenceHeight;
  return v;
}

}  // namespace arena::render
