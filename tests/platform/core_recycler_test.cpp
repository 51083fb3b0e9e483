// The recycler: storage a destroyed tree gives back and the next build takes.

#include <gtest/gtest.h>

#include <cstddef>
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

}  // namespace
}  // namespace arena
