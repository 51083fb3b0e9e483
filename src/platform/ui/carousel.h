#pragma once
// A snapping row of elements with one selected element. The elements are the
// direct children of `content` (of the carousel's own object when it is not
// set), in child order. The scroll position counts in elements: 0 centres
// element 0, 2.5 sits half way between elements 2 and 3.
//
// States: idle; dragging (the player holds the row); gliding (a fling carries
// the row on with decaying speed, then it snaps to the nearest element);
// scrolling (moving towards the selected element, snapping on arrival).
// Menus scroll on unscaled time, so a paused game still has a working shop.

#include <cstddef>
#include <cstdint>

#include "platform/core/ref.h"
#include "platform/ui/control.h"
#include "platform/ui/event.h"

namespace arena {

class GameObject;

enum class CarouselState : std::uint8_t { Idle, Dragging, Gliding, Scrolling };

class Carousel : public Control {
 public:
  // Hears the selected index every time something selects, including the
  // preparation on activation.
  Event<int> onSelectionChanged;

  Ref<GameObject> content;        // whose children are the elements; unset: this object
  float elementWidth = 300;       // canvas units
  float elementHeight = 300;
  float spacing = 320;            // canvas units between the centres of neighbours
  float scrollSharpness = 12;     // 1/s: the share of the remaining way covered per second
  float minScrollSpeed = 0.5F;    // elements/s, so the approach always arrives
  float flingDecay = 3;           // 1/s: how fast a glide loses speed
  float minGlideSpeed = 0.75F;    // elements/s: below this a glide settles
  static constexpr float kSnapDistance = 0.001F;  // elements

  std::size_t elementCount() const;
  GameObject& element(std::size_t index) const;  // beyond the row: scene-layout error

  int selectedIndex() const { return selected_; }
  // Any integer, wrapped into the row (remainder after division by the count,
  // taken non-negative); tells the listeners. An empty row selects 0.
  void select(std::int64_t index);
  // Moves towards the selected element from wherever the row stands now.
  void scrollToSelected();
  // Arrow buttons: select the neighbour (wrapping) and scroll to it.
  void next();
  void previous();

  // The player's path, for a front end: nothing happens unless acceptsInput().
  // Distances and speeds are canvas units along the row; dragging the row to
  // the right brings earlier elements into view. Non-finite values are ignored.
  void beginDrag();
  void dragBy(float canvasUnits);
  void endDrag(float canvasUnitsPerSecond);
  void fling(float canvasUnitsPerSecond) {
    beginDrag();
    endDrag(canvasUnitsPerSecond);
  }

  CarouselState state() const { return state_; }
  bool gliding() const { return state_ == CarouselState::Gliding; }
  bool scrolling() const { return state_ == CarouselState::Scrolling; }
  float position() const { return position_; }
  float glideSpeed() const { return velocity_; }  // elements/s

  // Where element i sits on the canvas for the current position. The layout
  // pass also writes it into the rect of a widget on the element's object.
  Rect elementRect(std::size_t index) const;
  void layout();

 protected:
  // Preparation (select element 0 and tell the listeners), then the start
  // hook unless the row is still gliding or scrolling.
  void onEnable() override;
  // Runs at activation when the row stands still; by default it scrolls to
  // the selected element. Games add their start rule here.
  virtual void onStartSelection() { scrollToSelected(); }
  void onFrame() override;
  // A drag cannot outlive the hand that held it; glides and scrolls resume.
  void onDisable() override;

 private:
  GameObject& row() const;
  void settle();
  void glide(float dt);
  void approach(float dt);
  float lastPosition() const;

  int selected_ = 0;
  float position_ = 0;
  float velocity_ = 0;
  CarouselState state_ = CarouselState::Idle;
};

}  // namespace arena
