// The recycler: storage a destroyed tree gives back and the next build takes.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <thread>

#include "platform/core/recycler.h"
#include "platform/core/engine.h"

namespace arena {
namespace {

class RecyclerTest : public ::testing::Test {
 protected:
  void SetUp() override { Recycler::release(); }
  void TearDown() override { Recycler::release(); }
};

TEST_F(RecyclerTest, ABlockGivenBackIsTakenAgainOnlyForItsSize) {
  struct Case {
    std::size_t given;
    std::size_t asked;
    bool same;  // the block given is the one taken
  };
  // Sizes go in steps of 16 bytes.
  const Case cases[] = {
      {24, 24, true}, {17, 32, true}, {32, 33, false}, {1, 16, true}, {Recycler::kLargest, Recycler::kLargest, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.given << " then " << c.asked);
    void* block = Recycler::take(c.given);
    Recycler::give(block, c.given);
    EXPECT_EQ(Recycler::keptBlocks(), 1U);
    void* again = Recycler::take(c.asked);
    EXPECT_EQ(again == block, c.same);
    Recycler::give(again, c.asked);
    Recycler::release();
    EXPECT_EQ(Recycler::keptBlocks(), 0U);
  }
  // Larger blocks go straight back to the heap.
  Recycler::give(Recycler::take(Recycler::kLargest + 1), Recycler::kLargest + 1);
  EXPECT_EQ(Recycler::keptBlocks(), 0U);
}

TEST_F(RecyclerTest, EachThreadKeepsItsOwnBlocks) {
  void* mine = Recycler::take(64);
  Recycler::give(mine, 64);
  void* theirs = nullptr;
  std::size_t keptThere = 0;
  std::thread other([&] {
    theirs = Recycler::take(64);  // a worker's engine never sees this thread's blocks
    Recycler::give(theirs, 64);
    keptThere = Recycler::keptBlocks();
  });  // its end frees what it kept: the leak check of the sanitizer build says so
  other.join();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(keptThere, 1U);
  EXPECT_EQ(Recycler::keptBlocks(), 1U);
  EXPECT_EQ(Recycler::take(64), mine);
  Recycler::give(mine, 64);
}

// A tree like a template's: children in levels, components with lists.
class Listing : public Component {
 public:
  RecycledVector<int> seen;

 protected:
  void onStart() override {
    for (int i = 0; i < 5; ++i) seen.push_back(i);
  }
};

void buildTree(GameObject& root) {
  for (int i = 0; i < 6; ++i) {
    GameObject& branch = root.createChild("Branch");
    branch.addComponent<Listing>();
    for (int j = 0; j < 3; ++j) branch.createChild("A leaf with a long name").addComponent<Listing>();
  }
}

TEST_F(RecyclerTest, ACopyMadeAfterItsTwinWasDestroyedTakesNothingFromTheHeap) {
  struct Case {
    const char* what;
    bool twinDestroyed;
    bool heapUsed;
  };
  for (const Case c : {Case{"twin gone", true, false}, Case{"twin still lying", false, true}}) {
    SCOPED_TRACE(c.what);
    Engine engine;
    const auto frame = [&engine] { engine.runFrame(16'667); };
    const Template tree{"Tree", &buildTree};
    GameObject& twin = engine.instantiate(tree);
    frame();
    if (c.twinDestroyed) engine.destroy(twin);
    frame();
    const auto before = Recycler::heapTakes();
    GameObject& copy = engine.instantiate(tree);
    frame();
    EXPECT_EQ(Recycler::heapTakes() != before, c.heapUsed);
    EXPECT_EQ(copy.childCount(), 6U);
    EXPECT_EQ(copy.child(5).child(2).name(), "A leaf with a long name");
    EXPECT_EQ(copy.child(5).child(2).requireComponent<Listing>().seen.size(), 5U);
  }
}

TEST_F(RecyclerTest, AReserveFromOneBuildsTallyCoversThatManyCopiesMoreAndNoMore) {
  Engine engine;
  const auto frame = [&engine] { engine.runFrame(16'667); };
  const Template tree{"Tree", &buildTree};
  // The copies' parent has room for them all: its list is not theirs to count.
  GameObject& holder = engine.createObject("Holder");
  for (int i = 0; i < 4; ++i) engine.destroy(holder.createChild("Room"));
  frame();
  Recycler::release();
  std::optional<Recycler::Tally> tally(std::in_place);
  engine.instantiate(tree, &holder);
  frame();  // the lists its components fill at their start count too
  Recycler::Reserve spares(*tally, 2);
  tally.reset();
  EXPECT_GT(spares.fromHeap(), 2 * 25U);  // two copies of 25 objects and more
  // Two more copies while the first stands: all from what was set aside.
  const auto before = Recycler::heapTakes();
  engine.instantiate(tree, &holder);
  engine.instantiate(tree, &holder);
  frame();
  EXPECT_EQ(Recycler::heapTakes(), before);
  // Past the bound: the heap, as without a reserve.
  engine.instantiate(tree, &holder);
  frame();
  EXPECT_GT(Recycler::heapTakes(), before);
}

TEST_F(RecyclerTest, ReservesAddUpAndAnEndedOneLeavesItsBlocksForTheNext) {
  std::optional<Recycler::Tally> tally(std::in_place);
  Recycler::give(Recycler::take(48), 48);
  void* held = Recycler::take(48);  // the build holds one block of 48 bytes
  tally.reset();
  {
    const Recycler::Reserve first(*tally, 2);
    const Recycler::Reserve second(*tally, 3);
    EXPECT_EQ(first.fromHeap() + second.fromHeap(), 5U);
    EXPECT_EQ(Recycler::keptBlocks(48), 5U);
  }
  // The kept blocks outlive the reserves: the next one needs nothing new.
  const Recycler::Reserve again(*tally, 4);
  EXPECT_EQ(again.fromHeap(), 0U);
  // Growth a copy: one more block a copy, of each size the build used.
  const Recycler::Reserve growing(*tally, 1, 2);
  EXPECT_EQ(growing.fromHeap(), 2U);  // 4 + 3 set aside, 5 kept
  EXPECT_EQ(Recycler::keptBlocks(48), 7U);
  EXPECT_EQ(Recycler::keptBlocks(16), 0U);
  Recycler::give(held, 48);
}

// Room made beside a build (for the copies' sake, by the code that keeps
// them) is not part of what each copy needs.
TEST_F(RecyclerTest, BlocksTakenUncountedAreCountedByNoTallyThatWasCounting) {
  std::optional<Recycler::Tally> tally(std::in_place);
  void* built = Recycler::take(48);
  void* beside = nullptr;
  void* inside = nullptr;
  {
    const Recycler::Uncounted room;
    beside = Recycler::take(48);
    const Recycler::Tally own;  // one begun meanwhile counts as ever
    inside = Recycler::take(64);
    EXPECT_EQ(own.blocks(64), 1U);
  }
  void* after = Recycler::take(48);  // counted again once it ends
  EXPECT_EQ(tally->blocks(48), 2U);
  EXPECT_EQ(tally->mostBlocks(48), 2U);
  EXPECT_EQ(tally->blocks(64), 0U);
  for (void* b : {built, beside, after}) Recycler::give(b, 48);
  Recycler::give(inside, 64);
}

}  // namespace
}  // namespace arena
