// The start rule of the shop and lobby carousels: each starts on the item
// stored under its slot's key, the room carousel always on its first room.

#include <vector>

#include "shop/arena_carousel.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

// Builds carousels in a running engine and checks which element is selected once their parent
// becomes active. The helper hands back a carousel whose parent is still inactive, so a test can
// fill the store and attach listeners first. Showing the parent then works out the slot, reads the
// stored index and selects, and further frames let the movement settle before the position is
// compared.
class CarouselStartTest : public testing::EngineTest {
 protected:
  // A carousel of `elements` children at `position` under an inactive
  // parent; showing the parent activates it.
  ArenaCarousel& carousel(const std::string& parentName, int position, int elements) {
    GameObject& parent = make(parentName);
    parent.setActive(false);
    // The headers push the carousel down to child index `position`. The cases expect the slot to
    // be that index minus four, so position 6 gives slot 2 and position 2 gives slot -2.
    for (int i = 0; i < position; ++i) make("Header", &parent);
    GameObject& host = make("Carousel", &parent);
    for (int i = 0; i < elements; ++i) make("Element", &host);
    return host.addComponent<ArenaCarousel>();
  }
  static GameObject& parentOf(const ArenaCarousel& c) { return *c.gameObject().parent(); }
};

TEST_F(CarouselStartTest, StartsOnTheElementStoredForItsSlot) {
  struct Case {
    const char* what;
    const char* parent;
    int position;
    int elements;
    const char* key;  // stored before activation; null for none
    int stored;
    bool weapon;
    int slot;
    int expected;
  };
  // Stored indices outside the row are expected to wrap: in a row of 5, 7 becomes 2 and -1 becomes
  // 4.
  const Case cases[] = {
      {"pistols after pistol 3 was equipped", "Weapons", 4, 12, "W0", 3, true, 0, 3},
      {"knives, nothing equipped yet", "Weapons", 6, 5, nullptr, 0, true, 2, 0},
      {"a weapon carousel ignores the cosmetic keys", "Weapons", 5, 5, "ID1", 3, true, 1, 0},
      {"a stored index wraps into the row", "Weapons", 4, 5, "W0", 7, true, 0, 2},
      {"a negative stored index wraps too", "Weapons", 4, 5, "W0", -1, true, 0, 4},
      {"helmets", "Cosmetics", 7, 6, "ID3", 4, false, 3, 4},
      {"a cosmetic carousel ignores the weapon keys", "Cosmetics", 4, 6, "W0", 4, false, 0, 0},
      {"below the fifth child the slot is negative", "Cosmetics", 2, 6, "ID0", 4, false, -2, 0},
      {"the room carousel always starts on room 0", "Rooms", 4, 6, "ID0", 3, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one store, so a key left by an earlier case could decide where a later one
    // starts.
    store().deleteAll();
    if (c.key != nullptr) store().setInt(c.key, c.stored);
    ArenaCarousel& carousel = this->carousel(c.parent, c.position, c.elements);
    std::vector<int> heard;
    // The listener has to be added before the parent is shown, because the selections under test
    // are reported during activation itself.
    carousel.onSelectionChanged.add([&](int i) { heard.push_back(i); });

    parentOf(carousel).setActive(true);

    EXPECT_EQ(carousel.Weapon, c.weapon);
    EXPECT_EQ(carousel.IndexAt, c.slot);
    EXPECT_EQ(carousel.selectedIndex(), c.expected);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), 0);  // the carousel's own preparation comes first
    EXPECT_EQ(heard.back(), c.expected);
    advance(2.0);
    EXPECT_EQ(carousel.state(), CarouselState::Idle);
    EXPECT_EQ(carousel.position(), static_cast<float>(c.expected));
  }
}

TEST_F(CarouselStartTest, AStartKeyIsSlotNumberAfterItsPrefix) {
  ArenaCarousel& c = carousel("Weapons", 6, 3);
  parentOf(c).setActive(true);
  EXPECT_EQ(c.startKey(), "W2");
  // The fields are changed after activation to show that the key is built from their current
  // values. The minus sign of a negative slot is kept in the key.
  c.Weapon = false;
  c.IndexAt = -2;
  EXPECT_EQ(c.startKey(), "ID-2");
}

TEST_F(CarouselStartTest, ACarouselStillMovingKeepsGoingAndSkipsTheRule) {
  for (const bool fling : {true, false}) {
    SCOPED_TRACE(fling ? "gliding from a fling" : "scrolling to an element");
    // The first pass leaves 9 under W0, which would otherwise move the starting point of the
    // second pass.
    store().deleteAll();
    ArenaCarousel& c = carousel("Weapons", 4, 12);
    GameObject& parent = parentOf(c);
    parent.setActive(true);
    if (fling) {
      c.fling(-6 * c.spacing);  // six elements a second towards the end of the row
    } else {
      c.select(5);
      c.scrollToSelected();
    }
    frames(3);
    const CarouselState moving = c.state();
    ASSERT_EQ(moving, fling ? CarouselState::Gliding : CarouselState::Scrolling);

    parent.setActive(false);
    // Index 9 fits the row of 12 without wrapping, so a carousel that applied the start rule here
    // would visibly select 9.
    store().setInt("W0", 9);
    parent.setActive(true);

    EXPECT_EQ(c.state(), moving);
    // In the scrolling pass 5 was selected before the parent was hidden, so 0 shows that the
    // preparation ran again on activation.
    EXPECT_EQ(c.selectedIndex(), 0);  // only the preparation ran
    EXPECT_EQ(c.IndexAt, 0);
    advance(3.0);
    EXPECT_EQ(c.state(), CarouselState::Idle);
    // Where the movement ends depends on its speed, so the test rules out the stored index and
    // asks that the position agree with the selection.
    EXPECT_NE(c.selectedIndex(), 9);
    EXPECT_EQ(c.position(), static_cast<float>(c.selectedIndex()));
  }
}

}  // namespace
}  // namespace arena
