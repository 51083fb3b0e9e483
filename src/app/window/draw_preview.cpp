/*
 * Draws a simple bust of the character in the lobby's preview frame, reading what is equipped
 * straight from the scene objects. Each set is a parent object whose active child marks the
 * choice, and that child's name leads to a colour in the catalogue. Shapes are painted back to
 * front, holster names last, and the scene itself is left unchanged.
 */
#include "app/window/draw_preview.h"

#include <span>
#include <string>

#include "app/window/draw_primitives.h"
#include "app/window/draw_text.h"
#include "platform/core/engine.h"
#include "platform/ui/widget.h"
#include "scenes/catalogue.h"
#include "scenes/scene_names.h"

namespace arena::window {
namespace {

// The shown child of a model set, by name.
const GameObject* shownChild(const GameObject* set) {
  // The first active child wins, judged by its own flag rather than its parents'. A missing set
  // and a set with nothing active both give null.
  if (set == nullptr) return nullptr;
  for (std::size_t i = 0; i < set->childCount(); ++i) {
    if (set->child(i).activeSelf()) return &set->child(i);
  }
  return nullptr;
}

// The object's name must equal the item's code, or the cosmetic counts as not worn. The result
// points into the storage behind items.
const catalogue::CosmeticItem* worn(const GameObject& body, const char* set,
                                    std::span<const catalogue::CosmeticItem> items) {
  const GameObject* shown = shownChild(body.findChild(set));
  if (shown == nullptr) return nullptr;
  for (const catalogue::CosmeticItem& item : items) {
    if (item.code == shown->name()) return &item;
  }
  return nullptr;
}

}  // namespace

void drawPreview(SDL_Renderer* sdl, TextCache& text, const Viewport& view, Engine& engine) {
  const GameObject* model = engine.find(scene_names::kCharacterPreview);
  const GameObject* body = model != nullptr ? model->findChild("Body") : nullptr;
  // The figure stands in the lobby's preview frame.
  const GameObject* frameObject = engine.find("PreviewFrame");
  const auto* frame = frameObject != nullptr ? frameObject->getComponent<Widget>() : nullptr;
  if (body == nullptr || frame == nullptr) return;
  const Rect box = frame->rect;
  const float s = view.scale;
  const float cx = view.x(box.x + box.width / 2);
  // Canvas y grows upward but output y grows downward, so 0.62 puts the head above the middle
  // while adding to cy below moves down the screen.
  const float cy = view.y(box.y + box.height * 0.62F);
  const float r = 80 * s;
  const auto tint = [](const catalogue::CosmeticItem* item, Color fallback) { return item != nullptr ? item->color : fallback; };

  // Shoulders, head, then what is worn on it.
  fillRect(sdl, {cx - r * 1.3F, cy + r * 0.9F, r * 2.6F, r * 1.6F}, Color{0.25F, 0.3F, 0.4F, 1});
  fillCircle(sdl, cx, cy, r, tint(worn(*body, "Skins", catalogue::skins()), Color{0.85F, 0.7F, 0.55F, 1}));
  if (const auto* hair = worn(*body, "Hairs", catalogue::hairs())) fillCircle(sdl, cx, cy - r * 0.75F, r * 0.55F, hair->color);
  if (const auto* beard = worn(*body, "Beards", catalogue::beards())) fillCircle(sdl, cx, cy + r * 0.6F, r * 0.42F, beard->color);
  if (const auto* helmet = worn(*body, "Helmets", catalogue::helmets())) ring(sdl, cx, cy, r, r * 0.22F, helmet->color);
  if (const auto* extra = worn(*body, "Accessories", catalogue::accessories())) {
    fillRect(sdl, {cx - r * 0.75F, cy - r * 0.2F, r * 1.5F, r * 0.28F}, extra->color);
  }

  // The holstered weapons, one line each under the figure.
  const GameObject* holsters = model->findChild("Holsters");
  float y = box.y + 150;
  for (const char* set : {"PistolHolster", "RifleHolster", "KnifeHolster"}) {
    const GameObject* shown = holsters != nullptr ? shownChild(holsters->findChild(set)) : nullptr;
    if (shown == nullptr) continue;
    const Rect line{box.x + 10, y, box.width - 20, 30};
    text.draw(shown->name(), view.rect(line), 18 * s, TextAlign::Center, Color{0.9F, 0.92F, 0.95F, 1});
    y -= 34;
  }
}

}  // namespace arena::window
