#include "app/render/widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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

namespace arena::render {
namespace {

constexpr Color kControlColor{0.20F, 0.45F, 0.85F, 1};
constexpr Color kTrackColor{0.14F, 0.16F, 0.21F, 1};
constexpr Color kBarColor{0.25F, 0.78F, 0.38F, 1};
constexpr Color kFieldColor{0.93F, 0.94F, 0.96F, 1};
constexpr Color kFieldText{0.08F, 0.09F, 0.12F, 1};
constexpr Color kPlaceholder{0.50F, 0.52F, 0.58F, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The sprite names the scenes use that are not plain rectangles.
enum class Look { Rectangle, Circle, Spinner, Frame, Card, Modal, Hidden };
struct SpriteLook {
  std::string_view sprite;
  Look look;
};
constexpr std::array kLooks{SpriteLook{"coin", Look::Circle}, SpriteLook{"owned", Look::Circle},
                            SpriteLook{"spinner", Look::Spinner}, SpriteLook{"frame", Look::Frame},
                            SpriteLook{"card", Look::Card}, SpriteLook{"modal", Look::Modal},
                            SpriteLook{"turntable", Look::Hidden}};

Look lookOf(std::string_view sprite) {
  for (const SpriteLook& s : kLooks) {
    if (s.sprite == sprite) return s.look;
  }
  return Look::Rectangle;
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

void drawImage(const WidgetPass& pass, const Image& image, const PixelRect& r) {
  if (pass.pictures != nullptr && pass.pictures->picture(image, r)) return;
  Color c = image.color();
  if (const auto* button = image.gameObject().getComponent<Button>()) c = controlLook(pass, *button, c);
  const float unit = pass.view.scale;
  switch (lookOf(image.sprite)) {
    case Look::Rectangle:
      pass.ui.rect(r, c);
      break;
    case Look::Circle:
      pass.ui.circle(r.x + r.w / 2, r.y + r.h / 2, std::min(r.w, r.h) / 2, c);
      break;
    case Look::Spinner: {
      // A ring with a dot that turns with the object, so a stalled load shows.
      const float radius = std::min(r.w, r.h) / 2;
      const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
      const float turn = image.gameObject().transform().localEulerAngles().z * std::numbers::pi_v<float> / 180.0F;
      pass.ui.ring(cx, cy, radius, radius * 0.25F, {c.r, c.g, c.b, c.a * 0.35F});
      pass.ui.circle(cx + radius * 0.87F * std::cos(turn), cy - radius * 0.87F * std::sin(turn), radius * 0.2F, c);
      break;
    }
    case Look::Frame:
      pass.ui.outline(r, c, 4 * unit);
      break;
    case Look::Card:
      pass.ui.rect(r, c);
      pass.ui.outline(r, shade(c, 0.25F), 2 * unit);
      break;
    case Look::Hidden:
      break;
    case Look::Modal:
      // Everything drawn so far, the whole window, dims; the panel stands out in front.
      pass.ui.rect({0, 0, 1e5F, 1e5F}, {0, 0, 0, 0.55F});
      pass.ui.rect(r, c);
      pass.ui.outline(r, shade(c, 0.2F), 2 * unit);
      break;
  }
}

void drawText(const WidgetPass& pass, const Text& text, const PixelRect& r) {
  pass.font.draw(pass.ui, text.text(), r, text.fontSize * pass.view.scale, text.alignment, text.color());
}

// A button usually shares its object with the Image that is its backdrop
// (drawn with the button's look); a bare one gets a plain box.
void drawButton(const WidgetPass& pass, const Button& button, const PixelRect& r) {
  if (button.gameObject().getComponent<Image>() != nullptr) return;
  pass.ui.rect(r, controlLook(pass, button, kControlColor));
}

// Two bars stacked on one rectangle (the results' experience: where it will
// reach, then where it stands) share the lower bar's track.
bool stackedOnSlider(const Slider& slider) {
  const GameObject& object = slider.gameObject();
  const GameObject* parent = object.parent();
  const int index = object.siblingIndex();
  if (parent == nullptr || index <= 0) return false;
  const GameObject& before = parent->child(static_cast<std::size_t>(index - 1));
  const auto* under = before.getComponent<Slider>();
  return under != nullptr && before.activeInHierarchy() && under->rect == slider.rect;
}

void drawSlider(const WidgetPass& pass, const Slider& slider, const PixelRect& r) {
  const bool display = !slider.interactable;  // a bar the game fills, not a control
  const bool stacked = stackedOnSlider(slider);
  const float trackHeight = display ? r.h : r.h * 0.4F;
  const PixelRect track{r.x, r.y + (r.h - trackHeight) / 2, r.w, trackHeight};
  if (!stacked) pass.ui.rect(track, kTrackColor);
  const float f = fraction(slider);
  Color fill = display ? kBarColor : controlLook(pass, slider, kControlColor);
  if (display && !stacked) fill = {0.75F, 0.92F, 0.55F, 0.55F};  // the lower bar of a pair reads as the goal
  const float inset = display ? 2 * pass.view.scale : 0.0F;
  pass.ui.rect({track.x + inset, track.y + inset, (track.w - 2 * inset) * f, track.h - 2 * inset}, fill);
  if (display) return;
  pass.ui.circle(r.x + r.w * f, r.y + r.h / 2, r.h / 2, controlLook(pass, slider, kWhite));
  // A control slider says where it stands, right of its track.
  char value[16];
  std::snprintf(value, sizeof value, "%.2f", static_cast<double>(slider.value()));
  const PixelRect label{r.x + r.w + r.h * 0.8F, r.y - r.h * 0.2F, 70 * pass.view.scale, r.h * 1.4F};
  pass.font.draw(pass.ui, value, label, 18 * pass.view.scale, TextAlign::Left, kWhite);
}

void drawToggle(const WidgetPass& pass, const Toggle& toggle, const PixelRect& r) {
  pass.ui.rect(r, kTrackColor);
  pass.ui.outline(r, controlLook(pass, toggle, kWhite), 2 * pass.view.scale);
  if (toggle.isOn()) {
    pass.ui.rect({r.x + r.w * 0.25F, r.y + r.h * 0.25F, r.w * 0.5F, r.h * 0.5F}, controlLook(pass, toggle, kBarColor));
  }
}

void drawInputField(const WidgetPass& pass, const InputField& field, const PixelRect& r) {
  pass.ui.rect(r, controlLook(pass, field, kFieldColor));
  const float pad = 10 * pass.view.scale;
  const PixelRect inner{r.x + pad, r.y, std::max(r.w - 2 * pad, 0.0F), r.h};
  const float size = r.h * 0.5F;
  const bool empty = field.text().empty();
  const PixelRect took = pass.font.draw(pass.ui, empty ? std::string_view(field.placeholder) : std::string_view(field.text()),
                                        inner, size, TextAlign::Left, empty ? kPlaceholder : kFieldText);
  if (&field != pass.typingInto) return;
  pass.ui.outline(r, kFieldText, 2 * pass.view.scale);
  // The caret blinks: half a second on, half off.
  if (std::fmod(pass.realSeconds, 1.0) < 0.5) {
    const float caretX = empty ? inner.x : took.x + took.w + pass.view.scale;
    pass.ui.rect({caretX, r.y + r.h * 0.2F, 2 * pass.view.scale, r.h * 0.6F}, kFieldText);
  }
}

// Draws the widgets on one object, in component order.
void drawWidgets(const WidgetPass& pass, const GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const auto* widget = dynamic_cast<const Widget*>(&object.component(i));
    if (widget == nullptr || !widget->enabled()) continue;
    const PixelRect r = pass.view.rect(drawnRect(object, widget->rect));
    if (const auto* image = dynamic_cast<const Image*>(widget)) {
      drawImage(pass, *image, r);
    } else if (const auto* text = dynamic_cast<const Text*>(widget)) {
      drawText(pass, *text, r);
    } else if (const auto* button = dynamic_cast<const Button*>(widget)) {
      drawButton(pass, *button, r);
    } else if (const auto* slider = dynamic_cast<const Slider*>(widget)) {
      // A turntable's slider is felt, not seen: the picture under it turns.
      const auto* backdrop = object.getComponent<Image>();
      if (backdrop == nullptr || lookOf(backdrop->sprite) != Look::Hidden) drawSlider(pass, *slider, r);
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(widget)) {
      drawToggle(pass, *toggle, r);
    } else if (const auto* field = dynamic_cast<const InputField*>(widget)) {
      drawInputField(pass, *field, r);
    }
    // Canvases and carousels have no look of their own; a carousel's cards are widgets below it.
  }
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(x1 - x0, 0.0F), std::max(y1 - y0, 0.0F)};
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
    // The control on top under the pointer, as the host's clicks will find it.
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
      const PixelRect* before = pass.ui.clipRect();
      const PixelRect saved = before != nullptr ? *before : PixelRect{};
      const PixelRect area = pass.view.rect(carousel->rect);
      pass.ui.clip(before != nullptr ? intersect(saved, area) : area);
      drawTree(pass, child);
      if (before != nullptr) {
        pass.ui.clip(saved);
      } else {
        pass.ui.noClip();
      }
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

}  // namespace arena::render
