#pragma once
// The root of a UI tree, laid out in screen space against a reference size in
// pixels; a front end scales that size to its window.

#include "platform/ui/widget.h"

namespace arena {

class Canvas : public Widget {
 public:
  explicit Canvas(float width = 1920, float height = 1080) : referenceWidth(width), referenceHeight(height) {
    rect = {0, 0, width, height};
  }

  float referenceWidth;
  float referenceHeight;
};

}  // namespace arena
