#pragma once
// Small builders for the menu widgets every scene lays out, so that a panel,
// a labelled button or a slider looks and nests the same way everywhere.
// Rectangles are canvas units on the 1280x720 reference canvas, origin
// bottom left; `within` places a rectangle inside another one.

#include <cstddef>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace arena::ui {

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;
inline constexpr Rect kFullScreen{0, 0, kCanvasWidth, kCanvasHeight};

// The house palette, so panels and buttons read alike across scenes.
inline constexpr Color kPanelColor{0.08F, 0.10F, 0.14F, 0.92F};
// A panel over the fight: opaque, and drawn ("modal" sprite) over a dimmed screen.
inline constexpr Color kModalColor{0.10F, 0.12F, 0.16F, 1};
inline constexpr Color kButtonColor{0.20F, 0.45F, 0.85F, 1};
inline constexpr Color kTextColor{1, 1, 1, 1};

// A rectangle at (x, y) from the bottom left of `outer`, of the given size.
constexpr Rect within(Rect outer, float x, float y, float width, float height) {
  return {outer.x + x, outer.y + y, width, height};
}
// A rectangle of the given size centred in `outer`.
constexpr Rect centred(Rect outer, float width, float height) {
  return {outer.x + (outer.width - width) / 2, outer.y + (outer.height - height) / 2, width, height};
}

// A top-level canvas object at the 1280x720 reference size.
Canvas& makeCanvas(Scene& scene, std::string name);
// A nested canvas (a world-space label on a character, say).
Canvas& makeCanvas(GameObject& parent, std::string name);

// A backdrop rectangle; panels hold the widgets of one screen.
Image& makePanel(GameObject& parent, std::string name, Rect rect, Color color = kPanelColor);
Image& makeImage(GameObject& parent, std::string name, std::string sprite, Rect rect, Color color = {1, 1, 1, 1});
Text& makeText(GameObject& parent, std::string name, std::string text, Rect rect, float fontSize = 24,
               TextAlign alignment = TextAlign::Center);

// A button object: an Image backdrop and the Button, with its caption in a
// child "Label" (a Text filling the button). An empty label adds no child.
Button& makeButton(GameObject& parent, std::string name, std::string label, Rect rect, Color color = kButtonColor);
// The caption child a button made above carries, or null.
Text* buttonLabel(const Button& button);

Slider& makeSlider(GameObject& parent, std::string name, Rect rect, float minValue, float maxValue, float value,
                   bool wholeNumbers = false);
// A toggle object with its caption in a child "Label" beside the box.
Toggle& makeToggle(GameObject& parent, std::string name, std::string label, Rect rect, bool on = false);
// An input field with a placeholder; a limit of 0 means none.
InputField& makeInputField(GameObject& parent, std::string name, std::string placeholder, Rect rect,
                           std::size_t characterLimit = 0);

}  // namespace arena::ui
