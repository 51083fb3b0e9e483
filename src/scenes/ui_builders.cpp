/*
 * Builds widgets as named objects: each builder creates the object, adds its component, sets
 * geometry and look, and returns the component by reference so the caller can go on configuring
 * it. Panels go through the image builder, and button and toggle captions use the same helper as
 * free-standing text, so they all start in one text colour. Rectangles are copied as given in
 * canvas units, so a child's rectangle is not relative to its parent's.
 */
#include "scenes/ui_builders.h"

#include <utility>

namespace arena::ui {

namespace {

// The builders create the caption child under this name and buttonLabel finds it by the same name,
// so both sides have to keep using this constant.
constexpr std::string_view kLabel = "Label";

Canvas& addCanvas(GameObject& object) {
  return object.addComponent<Canvas>(kCanvasWidth, kCanvasHeight);
}

Text& addText(GameObject& object, std::string text, Rect rect, float fontSize, TextAlign alignment) {
  auto& widget = object.addComponent<Text>();
  widget.rect = rect;
  widget.fontSize = fontSize;
  widget.alignment = alignment;
  widget.setText(std::move(text));
  widget.setColor(kTextColor);
  return widget;
}

}  // namespace

Canvas& makeCanvas(Scene& scene, std::string name) { return addCanvas(scene.create(std::move(name))); }

Canvas& makeCanvas(GameObject& parent, std::string name) { return addCanvas(parent.createChild(std::move(name))); }

Image& makeImage(GameObject& parent, std::string name, std::string sprite, Rect rect, Color color) {
  auto& image = parent.createChild(std::move(name)).addComponent<Image>();
  image.rect = rect;
  image.sprite = std::move(sprite);
  image.setColor(color);
  return image;
}

Image& makePanel(GameObject& parent, std::string name, Rect rect, Color color) {
  return makeImage(parent, std::move(name), "panel", rect, color);
}

Text& makeText(GameObject& parent, std::string name, std::string text, Rect rect, float fontSize,
               TextAlign alignment) {
  return addText(parent.createChild(std::move(name)), std::move(text), rect, fontSize, alignment);
}

Button& makeButton(GameObject& parent, std::string name, std::string label, Rect rect, Color color) {
  GameObject& object = parent.createChild(std::move(name));
  // Backdrop, button and caption each hold their own copy of the rectangle; code that moves or
  // resizes a button later has to change all three.
  auto& backdrop = object.addComponent<Image>();
  backdrop.rect = rect;
  backdrop.sprite = "button";
  backdrop.setColor(color);
  auto& button = object.addComponent<Button>();
  button.rect = rect;
  if (!label.empty()) {
    // The caption scales with the button: a height of 60 gives a font size of 27.
    const float fontSize = rect.height * 0.45F;
    addText(object.createChild(std::string(kLabel)), std::move(label), rect, fontSize, TextAlign::Center);
  }
  return button;
}

Text* buttonLabel(const Button& button) {
  // A button made with an empty label has no such child, so callers that change captions have to
  // allow for null.
  GameObject* label = button.gameObject().findChild(kLabel);
  return label != nullptr ? label->getComponent<Text>() : nullptr;
}

Slider& makeSlider(GameObject& parent, std::string name, Rect rect, float minValue, float maxValue, float value,
                   bool wholeNumbers) {
  auto& slider = parent.createChild(std::move(name)).addComponent<Slider>();
  slider.rect = rect;
  // Range and whole-number mode come first so that the value is set with the final limits in
  // place.
  slider.setRange(minValue, maxValue);
  slider.setWholeNumbers(wholeNumbers);
  slider.setValueWithoutNotify(value);
  return slider;
}

Toggle& makeToggle(GameObject& parent, std::string name, std::string label, Rect rect, bool on) {
  GameObject& object = parent.createChild(std::move(name));
  auto& toggle = object.addComponent<Toggle>();
  // The box is square at the left; the caption takes the rest of the row.
  toggle.rect = {rect.x, rect.y, rect.height, rect.height};
  toggle.setIsOn(on);
  if (!label.empty()) {
    // A row of 300x40 at x = 100 gets a box from 100 to 140 and a caption from 148, 252 wide. The
    // row has to be wider than its height plus the gap of 8 to leave the caption any room.
    const Rect caption{rect.x + rect.height + 8, rect.y, rect.width - rect.height - 8, rect.height};
    addText(object.createChild(std::string(kLabel)), std::move(label), caption, rect.height * 0.5F, TextAlign::Left);
  }
  return toggle;
}

InputField& makeInputField(GameObject& parent, std::string name, std::string placeholder, Rect rect,
                           std::size_t characterLimit) {
  auto& field = parent.createChild(std::move(name)).addComponent<InputField>();
  field.rect = rect;
  field.placeholder = std::move(placeholder);
  field.setCharacterLimit(characterLimit);
  return field;
}

}  // namespace arena::ui
