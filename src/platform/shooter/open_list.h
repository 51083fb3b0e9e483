#pragma once
// The walk grid's open list: the least key first, exactly, for keys of a
// cost's bits above a cell number whose costs mostly come in no lower than
// the last one taken (a search's costs only grow along its way, but for
// rounding and cells opened again). A radix heap on the costs holds those:
// a key waits in the bucket of the highest bit in which its cost differs
// from the last cost taken, so a push is a few instructions, and a bucket
// is sorted out into lower ones only when every lower one is empty. Keys of
// the last cost taken itself, many cells at once on open floor, and of the
// two costs just below it (where rounding puts many a cell's), wait as sets
// of cells, one a cost, least first. What fits none of these (a cost lower
// still, a key already waiting, a cell beyond the sets' reach) waits in a
// plain binary heap, whose least key is weighed against the sets'.
//
// Every key in a bucket or the heap has a place in one pool set aside
// beforehand: a bucket is a chain through the pool, and sorting a bucket out
// relinks its keys rather than copying them. Between two clears each push
// into a bucket takes the next free place from the back and the binary heap
// grows from the front; a key takes at most two places (a bucket's, then
// the heap's), so a pool of 2n places holds any n pushes without asking for
// memory.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/shooter/cell_set.h"

namespace arena {

class OpenList {
 public:
  OpenList() { heads_.fill(kNone); }

  void clear() {
    for (std::uint32_t u = used_; u != 0; u &= u - 1) heads_[static_cast<std::size_t>(std::countr_zero(u)) + 1] = kNone;
    used_ = 0;
    for (CellSet& level : levels_) level.clear();
    early_ = 0;
    top_ = capacity_;
    last_ = 0;
    size_ = 0;
  }
  bool empty() const { return size_ == 0; }
  // Room for `pushes` pushes between two clears, so that they never
  // allocate, and keys' cells below `cells` (up to CellSet::kMostCells) kept
  // as a set; empties the list. The places are taken from the system
  // untouched: memory pages a search never reaches cost nothing.
  void reserve(std::size_t pushes, std::uint32_t cells) {
    if (2 * pushes > capacity_) grow(2 * pushes);
    for (CellSet& level : levels_) level.reach(cells);
    clear();
  }
  std::size_t capacity() const { return capacity_; }

  // Kept inline in the search's loop; what is rare is out of line.
  [[gnu::always_inline]] void push(std::uint64_t key) {
    ++size_;
    const std::uint32_t cost = costOf(key);
    if (cost <= last_) {
      const std::uint32_t below = last_ - cost;
      if (below < kLevels && levels_[below].insert(static_cast<std::uint32_t>(key))) return;
      pushEarly(key);
      return;
    }
    if (early_ == top_) grow(std::max<std::size_t>(64, capacity_ * 2));
    const auto at = static_cast<std::uint32_t>(--top_);
    keys_[at] = key;
    link(bucketOf(cost), at);
  }

  // The least key held; not to be asked of an empty list.
  [[gnu::always_inline]] std::uint64_t pop() {
    --size_;
    std::uint64_t key = 0;
    if (takeFromLevels(key)) return key;
    if (used_ != 0) {
      refill();
      if (takeFromLevels(key)) return key;
    }
    return popEarly();
  }

 private:
  static constexpr std::uint32_t kNone = 0xffffffffU;
  // The chain being sorted out, kept where growing the pool moves it too.
  static constexpr std::size_t kSorting = 33;
  // Sets for the last cost taken and the costs just below it.
  static constexpr std::uint32_t kLevels = 3;

  // The least key of the lowest cost's set, unless the heap holds a lower one.
  [[gnu::always_inline]] bool takeFromLevels(std::uint64_t& key) {
    for (std::uint32_t below = kLevels; below-- > 0;) {
      CellSet& level = levels_[below];
      if (level.empty()) continue;
      const std::uint64_t least = std::uint64_t{last_ - below} << 32 | level.least();
      if (early_ != 0 && keys_[0] < least) {
        key = popEarly();
      } else {
        level.erase(static_cast<std::uint32_t>(least));
        key = least;
      }
      return true;
    }
    return false;
  }

  static std::uint32_t costOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
  // 1 to 32 for a cost above the last one taken.
  std::size_t bucketOf(std::uint32_t cost) const {
    return static_cast<std::size_t>(32 - std::countl_zero(cost ^ last_));
  }
  // Bucket b's chain starts at `at`.
  void link(std::size_t b, std::uint32_t at) {
    next_[at] = heads_[b];
    heads_[b] = at;
    used_ |= 1U << (b - 1);
  }

  [[gnu::noinline]] void pushEarly(std::uint64_t key) {
    if (early_ == top_) grow(std::max<std::size_t>(64, capacity_ * 2));
    keys_[early_++] = key;
    std::push_heap(keys_.get(), keys_.get() + early_, std::greater<>{});
  }
  [[gnu::noinline]] std::uint64_t popEarly() {
    std::pop_heap(keys_.get(), keys_.get() + early_, std::greater<>{});
    return keys_[--early_];
  }

  // Asked only when every set is empty. The lowest bucket in use holds the
  // least cost; taken as the new last cost, its keys of that cost make the
  // set and every other key of the bucket goes to a lower one.
  [[gnu::noinline]] void refill() {
    const auto b = static_cast<std::size_t>(std::countr_zero(used_)) + 1;
    used_ &= used_ - 1;
    std::uint32_t from = heads_[b];
    heads_[b] = kNone;
    std::uint32_t least = costOf(keys_[from]);
    for (std::uint32_t at = next_[from]; at != kNone; at = next_[at]) least = std::min(least, costOf(keys_[at]));
    last_ = least;
    heads_[kSorting] = from;
    while (heads_[kSorting] != kNone) {
      const std::uint32_t at = heads_[kSorting];
      heads_[kSorting] = next_[at];
      const std::uint64_t key = keys_[at];
      if (costOf(key) != least) {
        link(bucketOf(costOf(key)), at);
      } else if (!levels_[0].insert(static_cast<std::uint32_t>(key))) {
        pushEarly(key);  // may grow the pool, moving the chains with heads_[kSorting]
      }
    }
  }

  // A bigger pool: the heap stays at the front, the chained places move to
  // the new back, their links with them.
  [[gnu::noinline]] void grow(std::size_t capacity) {
    // Places are numbered in 32 bits, the last number marking a chain's end.
    if (capacity >= kNone) throw std::length_error("open list beyond 32-bit places");
    // Left uninitialised (not value-initialised): untouched pages stay untouched.
    std::unique_ptr<std::uint64_t[]> keys(new std::uint64_t[capacity]);
    std::unique_ptr<std::uint32_t[]> next(new std::uint32_t[capacity]);
    const std::size_t by = capacity - capacity_;
    const auto moved = [by](std::uint32_t at) { return at == kNone ? kNone : static_cast<std::uint32_t>(at + by); };
    std::copy_n(keys_.get(), early_, keys.get());
    std::copy_n(keys_.get() + top_, capacity_ - top_, keys.get() + top_ + by);
    std::transform(next_.get() + top_, next_.get() + capacity_, next.get() + top_ + by, moved);
    std::transform(heads_.begin(), heads_.end(), heads_.begin(), moved);
    keys_ = std::move(keys);
    next_ = std::move(next);
    capacity_ = capacity;
    top_ += by;
  }

  // The pool: a binary heap of the keys that fit neither the buckets nor
  // the sets at the front, least first; places taken by the buckets' chains
  // from the back.
  std::unique_ptr<std::uint64_t[]> keys_;
  std::unique_ptr<std::uint32_t[]> next_;  // the next place in the same bucket
  std::size_t capacity_ = 0;
  std::size_t early_ = 0;  // keys in the heap
  std::size_t top_ = 0;    // the lowest place the chains hold
  std::array<std::uint32_t, 34> heads_{};  // buckets 1 to 32, and the chain being sorted
  std::uint32_t used_ = 0;                 // bit b - 1 for each bucket b in use
  std::array<CellSet, kLevels> levels_;    // the cells of keys whose cost is last_, last_ - 1, last_ - 2
  std::uint32_t last_ = 0;                 // the last cost taken
  std::size_t size_ = 0;
};

}  // namespace arena
