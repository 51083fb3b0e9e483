#include "platform/shooter/nav_open_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace arena {
namespace {

using Entry = NavOpenList::Entry;

// Pushes and pops interleaved as a search does them, with many equal
// estimates (the grid's sums of ones and diagonals) and repeated cells: every
// pop must be the least (f, cell) of what is in the list, which is what makes
// a search's path independent of the queue.
TEST(NavOpenList, PopsTheLeastEstimateThenTheLowestCellWhateverTheOrderOfPushes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> steps(0, 40), cells(0, 300), action(0, 2);
  NavOpenList open;
  std::vector<Entry> model;
  const auto least = [](const Entry& a, const Entry& b) { return NavOpenList::before(a, b); };
  for (int round = 0; round < 20000; ++round) {
    if (action(random) != 0 || model.empty()) {
      const Entry e{static_cast<float>(steps(random)) * 0.5F + static_cast<float>(steps(random) % 3) * 1.41421356F, cells(random)};
      open.push(e);
      model.push_back(e);
    } else {
      const auto expected = std::min_element(model.begin(), model.end(), least);
      const Entry got = open.pop();
      ASSERT_EQ(got.f, expected->f) << round;
      ASSERT_EQ(got.cell, expected->cell) << round;
      model.erase(expected);
    }
    ASSERT_EQ(open.size(), model.size());
  }
  while (!model.empty()) {
    const auto expected = std::min_element(model.begin(), model.end(), least);
    const Entry got = open.pop();
    ASSERT_EQ(got.cell, expected->cell);
    ASSERT_EQ(got.f, expected->f);
    model.erase(expected);
  }
  EXPECT_TRUE(open.empty());
}

}  // namespace
}  // namespace arena
