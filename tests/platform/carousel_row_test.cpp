// The snapping carousel: wrapped selection, scrolling that arrives, flings
// that glide and settle on an element, the player's path, element layout.

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/carousel.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Drives a live carousel through the engine's frame loop and checks what is selected and where the
// row comes to rest. row() builds the elements and the rect under an inactive host and then
// activates it; tests act through selecting, arrows, dragging or flinging, and settles() steps
// frames until the state is Idle. Position is counted in elements, so 2 means element 2 is
// centred, while drags and flings are given in multiples of spacing, with negative values moving
// towards the end. Resting positions are compared exactly because snapping must land on a whole
// number.
class CarouselRowTest : public testing::EngineTest {
 protected:
  // A live carousel with `elements` image children.
  Carousel& row(int elements) {
    GameObject& host = make("Carousel");
    host.setActive(false);
    for (int i = 0; i < elements; ++i) make("Element", &host).addComponent<Image>();
    Carousel& c = host.addComponent<Carousel>();
    c.rect = {100, 50, 800, 400};
    // Activation announces element 0 here, before the caller can add a listener, so the selections
    // heard in tests that use row() don't begin with that 0.
    host.setActive(true);
    return c;
  }
  // Runs frames until the row is at rest; false if it never gets there.
  bool settles(const Carousel& c, int maxFrames = 600) {
    // The state is tested before each frame, so a row already at rest costs no frames, and the
    // limit keeps a row that never stops from hanging the test.
    for (int i = 0; i < maxFrames && c.state() != CarouselState::Idle; ++i) frames(1);
    return c.state() == CarouselState::Idle;
  }
};

TEST_F(CarouselRowTest, SelectionWrapsEveryIntegerIntoTheRow) {
  Carousel& c = row(5);
  std::vector<int> heard;
  c.onSelectionChanged.add([&](int i) { heard.push_back(i); });
  // Negative indexes count back from the end: -6 leaves remainder -1 in a row of 5, which becomes
  // 4. INT_MIN leaves -3 and becomes 2, and INT_MAX leaves 2, so neither extreme may overflow on
  // the way.
  const std::pair<std::int64_t, int> cases[] = {{3, 3}, {7, 2}, {5, 0}, {-1, 4}, {-6, 4}, {INT_MIN, 2}, {INT_MAX, 2}};
  for (const auto& [index, expected] : cases) {
    c.select(index);
    EXPECT_EQ(c.selectedIndex(), expected) << index;
  }
  // Seven calls give seven events, although -1 and -6 both land on 4 and the two extremes on 2:
  // selecting the current element again is still announced.
  EXPECT_EQ(heard, (std::vector<int>{3, 2, 0, 4, 4, 2, 2}));

  Carousel& empty = row(0);
  // With no elements there is no length to wrap by, so the selection stays 0 and scrolling has
  // nowhere to go.
  empty.select(3);
  empty.scrollToSelected();
  EXPECT_EQ(empty.selectedIndex(), 0);
  EXPECT_EQ(empty.state(), CarouselState::Idle);
}

TEST_F(CarouselRowTest, ActivationSelectsTheFirstElementAndScrollingArrivesAndSnaps) {
  GameObject& host = make("Carousel");
  host.setActive(false);
  for (int i = 0; i < 4; ++i) make("Element", &host);
  Carousel& c = host.addComponent<Carousel>();
  std::vector<int> heard;
  // The listener has to be in place before activation, since that is what raises the event for
  // element 0.
  c.onSelectionChanged.add([&](int i) { heard.push_back(i); });
  host.setActive(true);
  EXPECT_EQ(heard, (std::vector<int>{0}));

  c.select(3);
  c.scrollToSelected();
  frames(1);
  const float first = c.position();
  // One frame after the request the row is strictly between start and goal, which shows that it
  // travels there instead of jumping.
  EXPECT_GT(first, 0.0F);
  EXPECT_LT(first, 3.0F);
  ASSERT_TRUE(settles(c));
  EXPECT_EQ(c.position(), 3.0F);
}

TEST_F(CarouselRowTest, ArrowsStepAndWrapAround) {
  Carousel& c = row(3);
  c.previous();
  EXPECT_EQ(c.selectedIndex(), 2);
  EXPECT_TRUE(c.scrolling());
  c.next();
  c.next();
  // From 0, previous wraps to 2, then next wraps to 0 and goes on to 1. The later steps come while
  // the row is still scrolling and simply replace its goal.
  EXPECT_EQ(c.selectedIndex(), 1);
  ASSERT_TRUE(settles(c));
  EXPECT_EQ(c.position(), 1.0F);
}

TEST_F(CarouselRowTest, AFlingGlidesWithDecayingSpeedThenSnapsToTheNearestElement) {
  Carousel& c = row(20);
  std::vector<int> heard;
  c.onSelectionChanged.add([&](int i) { heard.push_back(i); });
  c.fling(-8 * c.spacing);  // eight elements a second towards the end
  ASSERT_TRUE(c.gliding());
  frames(1);
  const float speed = c.glideSpeed();
  frames(5);
  EXPECT_TRUE(c.gliding());
  EXPECT_LT(c.glideSpeed(), speed);
  EXPECT_GT(c.position(), 0.0F);

  ASSERT_TRUE(settles(c));
  EXPECT_GT(c.selectedIndex(), 0);
  EXPECT_EQ(c.position(), static_cast<float>(c.selectedIndex()));
  // One event for the whole glide: elements passed on the way are not announced, only the one it
  // settles on.
  EXPECT_EQ(heard, (std::vector<int>{c.selectedIndex()}));
}

TEST_F(CarouselRowTest, AGlideStopsAtTheEndOfTheRow) {
  Carousel& c = row(3);
  c.fling(c.spacing * 50);  // hard towards the start, already at element 0
  ASSERT_TRUE(settles(c));
  EXPECT_EQ(c.selectedIndex(), 0);
  c.fling(-c.spacing * 50);
  ASSERT_TRUE(settles(c));
  // Unlike the arrows, a glide doesn't wrap: at fifty elements a second it is stopped at index 2,
  // the last of three.
  EXPECT_EQ(c.selectedIndex(), 2);
  EXPECT_EQ(c.position(), 2.0F);
}

TEST_F(CarouselRowTest, ADragFollowsTheHandAndASlowReleaseSettlesOnTheNearestElement) {
  Carousel& c = row(6);
  c.beginDrag();
  c.dragBy(-2.4F * c.spacing);
  EXPECT_FLOAT_EQ(c.position(), 2.4F);
  // A NaN added to the position would stay there for good, so such a movement must be dropped
  // whole.
  c.dragBy(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(c.position(), 2.4F);
  c.endDrag(0);
  // Released without speed at 2.4, the row is nearer to 2 than to 3.
  EXPECT_EQ(c.selectedIndex(), 2);
  ASSERT_TRUE(settles(c));
  EXPECT_EQ(c.position(), 2.0F);

  // Hiding the row mid-drag lets go of it.
  c.beginDrag();
  c.gameObject().setActive(false);
  EXPECT_EQ(c.state(), CarouselState::Idle);
}

TEST_F(CarouselRowTest, ThePlayersPathNeedsARunningInteractableRow) {
  Carousel& c = row(6);
  c.interactable = false;
  c.fling(-8 * c.spacing);
  EXPECT_EQ(c.state(), CarouselState::Idle);
  c.interactable = true;
  c.gameObject().setActive(false);
  c.fling(-8 * c.spacing);
  EXPECT_EQ(c.state(), CarouselState::Idle);
  EXPECT_EQ(c.position(), 0.0F);
}

TEST_F(CarouselRowTest, ElementsAreLaidOutAroundTheCentreOfTheRow) {
  Carousel& c = row(3);
  // The carousel's rect of 100, 50, 800, 400 has its centre at 500, 250, so a 300 square element
  // centred there starts at 350, 100.
  const auto rectOf = [&](std::size_t i) { return c.element(i).requireComponent<Image>().rect; };
  // Element 0 centred in the carousel's rect, its neighbours one spacing apart.
  EXPECT_EQ(rectOf(0), (Rect{500 - 150, 250 - 150, 300, 300}));
  EXPECT_EQ(rectOf(1), (Rect{500 + 320 - 150, 250 - 150, 300, 300}));
  c.select(1);
  c.scrollToSelected();
  ASSERT_TRUE(settles(c));
  EXPECT_EQ(rectOf(1), (Rect{500 - 150, 250 - 150, 300, 300}));
  // The rect written to the child's image has to agree with the one the carousel computes, also
  // for an element that has moved off centre.
  EXPECT_EQ(rectOf(0), c.elementRect(0));
  EXPECT_THROW(c.element(3), SceneLayoutError);
}

}  // namespace
}  // namespace arena
