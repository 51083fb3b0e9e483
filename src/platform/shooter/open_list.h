#pragma once
// The walk grid's open list: the least key first, exactly, for keys that
// mostly come in no lower than the last one taken (a search's costs only
// grow along its way, but for rounding and cells opened again). A radix
// heap holds those: a key waits in the bucket of the highest bit in which
// it differs from the last key taken, so a push is a few instructions, and
// a bucket is sorted out into lower ones only when every lower one is
// empty. Keys below the last one taken wait in a plain binary heap, which
// is taken from first: they are below everything in the buckets.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace arena {

class OpenList {
 public:
  void clear() {
    for (std::vector<std::uint64_t>& b : buckets_) b.clear();
    early_.clear();
    last_ = 0;
    size_ = 0;
  }
  bool empty() const { return size_ == 0; }
  // Room for a search of everyday size, taken when the grid is built rather
  // than in the frames that search.
  void reserve(std::size_t perBucket) {
    for (std::vector<std::uint64_t>& b : buckets_) b.reserve(perBucket);
    early_.reserve(perBucket);
  }

  void push(std::uint64_t key) {
    ++size_;
    if (key < last_) {
      pushEarly(key);
    } else {
      buckets_[bucketOf(key)].push_back(key);
    }
  }

  // The least key held; not to be asked of an empty list.
  std::uint64_t pop() {
    --size_;
    if (!early_.empty()) return popEarly();
    if (buckets_[0].empty()) {
      // The lowest bucket in use holds the least key; taken as the new last
      // key, it sends every other key of its bucket to a lower one.
      std::size_t i = 1;
      while (buckets_[i].empty()) ++i;
      std::vector<std::uint64_t>& from = buckets_[i];
      last_ = *std::min_element(from.begin(), from.end());
      for (const std::uint64_t key : from) buckets_[bucketOf(key)].push_back(key);
      from.clear();
    }
    buckets_[0].pop_back();
    return last_;
  }

 private:
  std::size_t bucketOf(std::uint64_t key) const {
    return key == last_ ? 0 : static_cast<std::size_t>(64 - std::countl_zero(key ^ last_));
  }

  void pushEarly(std::uint64_t key) {
    early_.push_back(key);
    std::push_heap(early_.begin(), early_.end(), std::greater<>{});
  }
  std::uint64_t popEarly() {
    std::pop_heap(early_.begin(), early_.end(), std::greater<>{});
    const std::uint64_t key = early_.back();
    early_.pop_back();
    return key;
  }

  std::array<std::vector<std::uint64_t>, 65> buckets_;
  std::vector<std::uint64_t> early_;  // keys below last_, least on top
  std::uint64_t last_ = 0;
  std::size_t size_ = 0;
};

}  // namespace arena
