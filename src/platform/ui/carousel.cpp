/*
 * Moves a fractional row position and derives the element rects from it. Dragging sets the
 * position directly; releasing either starts a glide or settles at once. A glide also ends by
 * settling, which selects the nearest element and scrolls to it. Selecting alone notifies
 * listeners but moves nothing until scrollToSelected() is called.
 */
#include "platform/ui/carousel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/deterministic_math.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace arena {

GameObject& Carousel::row() const {
  GameObject* set = content.get();
  return set != nullptr ? *set : gameObject();
}

std::size_t Carousel::elementCount() const { return row().childCount(); }

GameObject& Carousel::element(std::size_t index) const { return row().child(index); }

// The empty case comes first because n is unsigned and n - 1 would wrap to a huge value.
float Carousel::lastPosition() const {
  const std::size_t n = elementCount();
  return n == 0 ? 0.0F : static_cast<float>(n - 1);
}

// The remainder takes the sign of the index, so the count is added before a second remainder. With
// 5 elements, -1 gives -1, then 4: previous() from the first element reaches the last.
void Carousel::select(std::int64_t index) {
  const auto n = static_cast<std::int64_t>(elementCount());
  // 64-bit so that even the lowest 32-bit index wraps without overflow.
  selected_ = n == 0 ? 0 : static_cast<int>(((index % n) + n) % n);
  onSelectionChanged.invoke(*this, "onSelectionChanged", selected_);
}

void Carousel::scrollToSelected() {
  if (elementCount() == 0) return;
  velocity_ = 0;
  // Already in place there is nothing to scroll, so the row is at rest.
  state_ = position_ == static_cast<float>(selected_) ? CarouselState::Idle : CarouselState::Scrolling;
}

void Carousel::next() {
  select(static_cast<std::int64_t>(selected_) + 1);
  scrollToSelected();
}

void Carousel::previous() {
  select(static_cast<std::int64_t>(selected_) - 1);
  scrollToSelected();
}

void Carousel::beginDrag() {
  if (!acceptsInput()) return;
  velocity_ = 0;
  state_ = CarouselState::Dragging;
}

void Carousel::dragBy(float canvasUnits) {
  if (!acceptsInput() || state_ != CarouselState::Dragging || !std::isfinite(canvasUnits) || spacing <= 0) return;
  // Position runs against the hand: with spacing 320, dragging 160 units right lowers it by 0.5.
  position_ = std::clamp(position_ - canvasUnits / spacing, 0.0F, lastPosition());
  layout();
}

void Carousel::endDrag(float canvasUnitsPerSecond) {
  if (!acceptsInput() || state_ != CarouselState::Dragging) return;
  const float speed = std::isfinite(canvasUnitsPerSecond) && spacing > 0 ? -canvasUnitsPerSecond / spacing : 0.0F;
  // At the default spacing and threshold, a release slower than 240 canvas units per second (0.75
  // * 320) settles without gliding.
  if (std::fabs(speed) >= minGlideSpeed) {
    velocity_ = speed;
    state_ = CarouselState::Gliding;
  } else {
    settle();
  }
}

void Carousel::settle() {
  velocity_ = 0;
  state_ = CarouselState::Idle;
  // A position exactly half way rounds up, so 2.5 selects element 3.
  select(static_cast<std::int64_t>(std::lround(position_)));
  scrollToSelected();
}

void Carousel::onEnable() {
  layout();
  select(0);
  if (gliding() || scrolling()) return;
  onStartSelection();
}

void Carousel::onDisable() {
  if (state_ == CarouselState::Dragging) state_ = CarouselState::Idle;
}

void Carousel::onFrame() {
  // A row at rest keeps its rects; only a moving row lays out again.
  if (!gliding() && !scrolling()) return;
  const float dt = engine().time().unscaledDeltaTime();
  // Glide goes first: if it settles into scrolling, the approach starts within the same frame.
  if (gliding()) glide(dt);
  if (scrolling()) approach(dt);
  layout();
}

void Carousel::glide(float dt) {
  position_ += velocity_ * dt;
  velocity_ *= det::exp(-flingDecay * dt);
  const float last = lastPosition();
  // Running off either end stops the glide there.
  if (position_ <= 0 || position_ >= last) {
    position_ = std::clamp(position_, 0.0F, last);
    // Zero speed falls below a positive minGlideSpeed, so the check below settles the row on the
    // end element.
    velocity_ = 0;
  }
  if (std::fabs(velocity_) < minGlideSpeed) settle();
}

void Carousel::approach(float dt) {
  const float target = static_cast<float>(selected_);
  const float remaining = target - position_;
  // Exponential easing covers the same share of the way whatever the frame rate. At sharpness 12
  // and dt 1/60 that is about 18%; the minimum speed takes over near the target, where that share
  // becomes tiny.
  const float step = std::max(std::fabs(remaining) * (1.0F - det::exp(-scrollSharpness * dt)), minScrollSpeed * dt);
  if (std::fabs(remaining) <= std::max(step, kSnapDistance)) {
    position_ = target;
    state_ = CarouselState::Idle;
    return;
  }
  position_ += std::copysign(step, remaining);
}

Rect Carousel::elementRect(std::size_t index) const {
  // With a 1920-wide rect at x 0, position 2.5 and spacing 320, element 3 is centred at 960 + 0.5
  // * 320 = 1120.
  const float centreX = rect.x + rect.width / 2 + (static_cast<float>(index) - position_) * spacing;
  const float centreY = rect.y + rect.height / 2;
  return {centreX - elementWidth / 2, centreY - elementHeight / 2, elementWidth, elementHeight};
}

void Carousel::layout() {
  const std::size_t n = elementCount();
  for (std::size_t i = 0; i < n; ++i) {
    if (auto* widget = element(i).getComponent<Widget>()) widget->rect = elementRect(i);
  }
}

}  // namespace arena
