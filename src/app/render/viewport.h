#pragma once
// The 1280x720 canvas the scenes lay their UI out on (origin bottom left)
// fitted into a window of any shape (pixels, origin top left): scaled to
// the largest size that fits, centred. The 3D view fills the whole window
// around it.

#include "app/render/ui_batch.h"
#include "platform/core/math.h"

namespace arena::render {

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

struct Viewport {
  float originX = 0;  // window pixels of the canvas's top-left corner
  float originY = 0;
  float scale = 1;    // window pixels per canvas unit
  float height = kCanvasHeight;  // canvas units from bottom to top

  static Viewport fit(int widthPx, int heightPx);
  // The same picture for a canvas laid out against another reference size.
  Viewport forReference(float width, float referenceHeight) const;
  float x(float canvasX) const { return originX + canvasX * scale; }
  float y(float canvasY) const { return originY + (height - canvasY) * scale; }
  PixelRect rect(Rect r) const { return {x(r.x), y(r.y + r.height), r.width * scale, r.height * scale}; }
  PixelRect canvas() const { return {originX, originY, kCanvasWidth * scale, kCanvasHeight * scale}; }
  void toCanvas(float px, float py, float& cx, float& cy) const {
    cx = (px - originX) / scale;
    cy = height - (py - originY) / scale;
  }
};

}  // namespace arena::render
