/*
 * Plain state for a piece of text: string, font size, alignment and color. Nothing here draws, and
 * no setter notifies anyone.
 */
#pragma once
// A line or block of text on a canvas.

#include <string>
#include <utility>

#include "platform/ui/color_channels.h"
#include "platform/ui/widget.h"

namespace arena {

enum class TextAlign {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

class Text : public Widget {
 public:
  float fontSize = 14;
  TextAlign alignment = TextAlign::TopLeft;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  Color color() const { return color_; }
  // Goes through clampedColor, which also receives the current color, so the caller's value is
  // never assigned directly.
  void setColor(Color color) { color_ = clampedColor(color, color_); }

 private:
  std::string text_;
  Color color_{0, 0, 0, 1};
};

}  // namespace arena
