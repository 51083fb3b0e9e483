#pragma once
// A set of cell numbers below a bound fixed beforehand, the least one found
// in three steps: a bit a cell, a bit for each word of cells that holds
// one, and a bit for each of those words. For the walk grid's open list,
// whose cells of one cost come out least number first.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace arena {

class CellSet {
 public:
  // The most cells a set reaches: 64 words of 64 words of 64 cells.
  static constexpr std::uint32_t kMostCells = 1U << 18;

  // Reaches cells below `cells` (kMostCells at most) from now on; empties it.
  void reach(std::uint32_t cells) {
    cells = std::min(cells, kMostCells);
    leaves_.assign((cells + 63) / 64, 0);
    middle_.assign((leaves_.size() + 63) / 64, 0);
    top_ = 0;
  }
  bool empty() const { return top_ == 0; }

  // False, and nothing changes, for a cell already held or beyond the reach.
  bool insert(std::uint32_t cell) {
    const std::uint32_t w = cell >> 6;
    if (w >= leaves_.size()) return false;
    std::uint64_t& leaf = leaves_[w];
    const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
    if ((leaf & bit) != 0) return false;
    if (leaf == 0) {
      middle_[w >> 6] |= std::uint64_t{1} << (w & 63);
      top_ |= std::uint64_t{1} << (w >> 6);
    }
    leaf |= bit;
    return true;
  }
  // The least cell held; not to be asked of an empty set.
  std::uint32_t least() const {
    const auto m = static_cast<std::uint32_t>(std::countr_zero(top_));
    const std::uint32_t w = m << 6 | static_cast<std::uint32_t>(std::countr_zero(middle_[m]));
    return w << 6 | static_cast<std::uint32_t>(std::countr_zero(leaves_[w]));
  }
  // Takes out a cell the set holds.
  void erase(std::uint32_t cell) {
    const std::uint32_t w = cell >> 6;
    std::uint64_t& leaf = leaves_[w];
    leaf &= ~(std::uint64_t{1} << (cell & 63));
    if (leaf != 0) return;
    std::uint64_t& mid = middle_[w >> 6];
    mid &= ~(std::uint64_t{1} << (w & 63));
    if (mid == 0) top_ &= ~(std::uint64_t{1} << (w >> 6));
  }
  // Empties it, touching only the words in use.
  void clear() {
    for (std::uint64_t t = top_; t != 0; t &= t - 1) {
      const auto m = static_cast<std::size_t>(std::countr_zero(t));
      for (std::uint64_t u = middle_[m]; u != 0; u &= u - 1) leaves_[m << 6 | static_cast<std::size_t>(std::countr_zero(u))] = 0;
      middle_[m] = 0;
    }
    top_ = 0;
  }

 private:
  std::uint64_t top_ = 0;
  std::vector<std::uint64_t> middle_;
  std::vector<std::uint64_t> leaves_;
};

}  // namespace arena
