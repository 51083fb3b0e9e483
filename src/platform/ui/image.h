#pragma once
// A filled shape or sprite on a canvas; with no sprite it is a plain rectangle.

#include <string>

#include "platform/ui/color_channels.h"
#include "platform/ui/widget.h"

namespace arena {

class Image : public Widget {
 public:
  std::string sprite;  // a sprite or shape name the front end knows; empty for a rectangle

  Color color() const { return color_; }
  void setColor(Color color) { color_ = clampedColor(color, color_); }

 private:
  Color color_;
};

}  // namespace arena
