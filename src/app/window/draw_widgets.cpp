#include "app/window/draw_widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/carousel.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace arena::window {
namespace {

constexpr Color kControlColor{0.20F, 0.45F, 0.85F, 1};
constexpr Color kTrackColor{0.14F, 0.16F, 0.21F, 1};
constexpr Color kBarColor{0.25F, 0.78F, 0.38F, 1};
constexpr Color kFieldColor{0.93F, 0.94F, 0.96F, 1};
constexpr Color kFieldText{0.08F, 0.09F, 0.12F, 1};
constexpr Color kPlaceholder{0.50F, 0.52F, 0.58F, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The sprite names the scenes use that are not plain rectangles.
enum class Shape { Rectangle, Circle, Spinner, Frame, Card };
struct SpriteShape {
  std::string_view sprite;
  Shape shape;
};
constexpr std::array kShapes{SpriteShape{"coin", Shape::Circle}, SpriteShape{"owned", Shape::Circle},
                             SpriteShape{"spinner", Shape::Spinner}, SpriteShape{"frame", Shape::Frame},
                             SpriteShape{"card", Shape::Card}};

Shape shapeOf(std::string_view sprite) {
  for (const SpriteShape& s : kShapes) {
    if (s.sprite == sprite) return s.shape;
  }
  return Shape::Rectangle;
}

float fraction(const Slider& s) {
  const float span = s.maxValue() - s.minValue();
  return span > 0 ? std::clamp((s.value() - s.minValue()) / span, 0.0F, 1.0F) : 0.0F;
}

// Hover lightens, a press over it darkens, a control the player cannot use is grey.
Color controlLook(const WidgetPass& pass, const Control& control, Color c) {
  if (!control.interactable) return {grey(c).r, grey(c).g, grey(c).b, c.a * 0.7F};
  if (pass.hovered != &control) return c;
  return shade(c, pass.pointer.down ? -0.3F : 0.22F);
}

void drawImage(const WidgetPass& pass, const Image& image, const SDL_FRect& r) {
  Color c = image.color();
  if (const auto* button = image.gameObject().getComponent<Button>()) c = controlLook(pass, *button, c);
  const float unit = pass.view.scale;
  switch (shapeOf(image.sprite)) {
    case Shape::Rectangle:
      fillRect(pass.sdl, r, c);
      break;
    case Shape::Circle:
      fillCircle(pass.sdl, r.x + r.w / 2, r.y + r.h / 2, std::min(r.w, r.h) / 2, c);
      break;
    case Shape::Spinner: {
      // A ring with a dot that turns with the object, so a stalled load shows.
      const float radius = std::min(r.w, r.h) / 2;
      const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
      const float turn = image.gameObject().transform().localEulerAngles().z * std::numbers::pi_v<float> / 180.0F;
      ring(pass.sdl, cx, cy, radius, radius * 0.25F, {c.r, c.g, c.b, c.a * 0.35F});
      fillCircle(pass.sdl, cx + radius * 0.87F * std::cos(turn), cy - radius * 0.87F * std::sin(turn), radius * 0.2F,
                 c);
      break;
    }
    case Shape::Frame:
      outlineRect(pass.sdl, r, c, 4 * unit);
      break;
    case Shape::Card:
      fillRect(pass.sdl, r, c);
      outlineRect(pass.sdl, r, shade(c, 0.25F), 2 * unit);
      break;
  }
}

void drawText(const WidgetPass& pass, const Text& text, const SDL_FRect& r) {
  pass.text.draw(text.text(), r, text.fontSize * pass.view.scale, text.alignment, text.color());
}

// A button usually shares its object with the Image that is its backdrop
// (drawn with the button's look); a bare one gets a plain box.
void drawButton(const WidgetPass& pass, const Button& button, const SDL_FRect& r) {
  if (button.gameObject().getComponent<Image>() != nullptr) return;
  fillRect(pass.sdl, r, controlLook(pass, button, kControlColor));
}

// Two bars stacked on one rectangle (the results' experience: where it will
// reach, then where it stands) share the lower bar's track.
bool stackedOnSlider(const Slider& slider) {
  const GameObject& object = slider.gameObject();
  const GameObject* parent = object.parent();
  const int index = object.siblingIndex();
  if (parent == nullptr || index <= 0) return false;
  const GameObject& before = parent->child(index - 1);
  const auto* under = before.getComponent<Slider>();
  return under != nullptr && before.activeInHierarchy() && under->rect == slider.rect;
}

void drawSlider(const WidgetPass& pass, const Slider& slider, const SDL_FRect& r) {
  const bool display = !slider.interactable;  // a bar the game fills, not a control
  const bool stacked = stackedOnSlider(slider);
  const float trackHeight = display ? r.h : r.h * 0.4F;
  const SDL_FRect track{r.x, r.y + (r.h - trackHeight) / 2, r.w, trackHeight};
  if (!stacked) fillRect(pass.sdl, track, kTrackColor);
  const float f = fraction(slider);
  Color fill = display ? kBarColor : controlLook(pass, slider, kControlColor);
  if (display && !stacked) fill = {0.75F, 0.92F, 0.55F, 0.55F};  // the lower bar of a pair reads as the goal
  const float inset = display ? 2 * pass.view.scale : 0.0F;
  fillRect(pass.sdl, {track.x + inset, track.y + inset, (track.w - 2 * inset) * f, track.h - 2 * inset}, fill);
  if (!display) {
    fillCircle(pass.sdl, r.x + r.w * f, r.y + r.h / 2, r.h / 2, controlLook(pass, slider, kWhite));
  }
}

void drawToggle(const WidgetPass& pass, const Toggle& toggle, const SDL_FRect& r) {
  fillRect(pass.sdl, r, kTrackColor);
  outlineRect(pass.sdl, r, controlLook(pass, toggle, kWhite), 2 * pass.view.scale);
  if (toggle.isOn()) {
    const SDL_FRect check{r.x + r.w * 0.25F, r.y + r.h * 0.25F, r.w * 0.5F, r.h * 0.5F};
    fillRect(pass.sdl, check, controlLook(pass, toggle, kBarColor));
  }
}

void drawInputField(const WidgetPass& pass, const InputField& field, const SDL_FRect& r) {
  fillRect(pass.sdl, r, controlLook(pass, field, kFieldColor));
  const float pad = 10 * pass.view.scale;
  const SDL_FRect inner{r.x + pad, r.y, std::max(r.w - 2 * pad, 0.0F), r.h};
  const float size = r.h * 0.5F;
  const bool empty = field.text().empty();
  const SDL_FRect took = pass.text.draw(empty ? std::string_view(field.placeholder) : std::string_view(field.text()),
                                        inner, size, TextAlign::Left, empty ? kPlaceholder : kFieldText);
  if (field.acceptsInput() && !field.readOnly) {
    const float caretX = empty ? inner.x : took.x + took.w + pass.view.scale;
    fillRect(pass.sdl, {caretX, r.y + r.h * 0.2F, 2 * pass.view.scale, r.h * 0.6F}, kFieldText);
  }
}

// Draws the widgets on one object, in component order.
void drawWidgets(const WidgetPass& pass, const GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const auto* widget = dynamic_cast<const Widget*>(&object.component(i));
    if (widget == nullptr || !widget->enabled()) continue;
    const SDL_FRect r = pass.view.rect(drawnRect(object, widget->rect));
    if (const auto* image = dynamic_cast<const Image*>(widget)) {
      drawImage(pass, *image, r);
    } else if (const auto* text = dynamic_cast<const Text*>(widget)) {
      drawText(pass, *text, r);
    } else if (const auto* button = dynamic_cast<const Button*>(widget)) {
      drawButton(pass, *button, r);
    } else if (const auto* slider = dynamic_cast<const Slider*>(widget)) {
      drawSlider(pass, *slider, r);
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(widget)) {
      drawToggle(pass, *toggle, r);
    } else if (const auto* field = dynamic_cast<const InputField*>(widget)) {
      drawInputField(pass, *field, r);
    }
    // Canvases and carousels have no look of their own; a carousel's cards are widgets below it.
  }
}

}  // namespace

Rect drawnRect(const GameObject& object, Rect rect) {
  const Vec3 s = object.transform().localScale();
  if (s.x == 1 && s.y == 1) return rect;
  const float height = rect.height * std::max(s.y, 0.0F);
  return {rect.x, rect.y + (rect.height - height) / 2, rect.width * std::max(s.x, 0.0F), height};
}

void drawTree(WidgetPass& pass, const GameObject& object) {
  if (!object.activeInHierarchy() || object.markedForDestruction()) return;
  const Viewport outer = pass.view;
  const Control* outerHover = pass.hovered;
  if (const auto* canvas = object.getComponent<Canvas>(); canvas != nullptr && canvas->enabled()) {
    pass.view = pass.view.forReference(canvas->referenceWidth, canvas->referenceHeight);
    // The control on top under the pointer, as the window's clicks will find it.
    const bool inside = pass.pointer.x >= 0 && pass.pointer.y >= 0;
    const bool outermost = object.parent() == nullptr || object.parent()->getComponentInParent<Canvas>() == nullptr;
    if (outermost) pass.hovered = inside ? controlAt(object, pass.pointer.x, pass.pointer.y) : nullptr;
  }
  drawWidgets(pass, object);
  // A carousel's row shows only inside the carousel, so cards sliding in and
  // out never spill over the rest of the panel.
  const auto* carousel = object.getComponent<Carousel>();
  const GameObject* row = carousel != nullptr ? carousel->content.get() : nullptr;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = object.child(i);
    if (carousel != nullptr && (row == nullptr || row == &child) && carousel->rect.width > 0) {
      const ClipScope clip(pass.sdl, pass.view.rect(carousel->rect));
      drawTree(pass, child);
    } else {
      drawTree(pass, child);
    }
  }
  pass.view = outer;
  pass.hovered = outerHover;
}

void drawScene(WidgetPass& pass, const Scene& scene) {
  for (std::size_t i = 0; i < scene.rootCount(); ++i) drawTree(pass, scene.root(i));
}

}  // namespace arena::window
