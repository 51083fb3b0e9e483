#pragma once
// The walk grid's open list: the least key first, exactly, for keys that
// mostly come in no lower than the last one taken (a search's costs only
// grow along its way, but for rounding and cells opened again). A radix
// heap holds those: a key waits in the bucket of the highest bit in which
// it differs from the last key taken, so a push is a few instructions, and
// a bucket is sorted out into lower ones only when every lower one is
// empty. Keys below the last one taken wait in a plain binary heap, which
// is taken from first: they are below everything in the buckets.
//
// Every key lives in one pool set aside beforehand: a bucket is a chain
// through the pool, and sorting a bucket out relinks its keys rather than
// copying them. Between two clears each push into a bucket takes the next
// free place from the back and the binary heap grows from the front, so a
// pool of n places holds any n pushes without asking for memory.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace arena {

class OpenList {
 public:
  OpenList() { heads_.fill(kNone); }

  void clear() {
    heads_.fill(kNone);
    early_ = 0;
    top_ = capacity_;
    last_ = 0;
    size_ = 0;
  }
  bool empty() const { return size_ == 0; }
  // Room for `pushes` pushes between two clears, so that they never
  // allocate. The places are taken from the system untouched: memory pages
  // a search never reaches cost nothing.
  void reserve(std::size_t pushes) {
    if (pushes > capacity_) grow(pushes);
  }
  std::size_t capacity() const { return capacity_; }

  void push(std::uint64_t key) {
    if (early_ == top_) grow(std::max<std::size_t>(64, capacity_ * 2));
    ++size_;
    if (key < last_) {
      keys_[early_++] = key;
      std::push_heap(keys_.get(), keys_.get() + early_, std::greater<>{});
      return;
    }
    const auto at = static_cast<std::uint32_t>(--top_);
    keys_[at] = key;
    link(bucketOf(key), at);
  }

  // The least key held; not to be asked of an empty list.
  std::uint64_t pop() {
    --size_;
    if (early_ != 0) {
      std::pop_heap(keys_.get(), keys_.get() + early_, std::greater<>{});
      return keys_[--early_];
    }
    if (heads_[0] == kNone) {
      // The lowest bucket in use holds the least key; taken as the new last
      // key, it sends every other key of its bucket to a lower one.
      std::size_t i = 1;
      while (heads_[i] == kNone) ++i;
      std::uint32_t from = heads_[i];
      heads_[i] = kNone;
      std::uint64_t least = keys_[from];
      for (std::uint32_t at = next_[from]; at != kNone; at = next_[at]) least = std::min(least, keys_[at]);
      last_ = least;
      while (from != kNone) {
        const std::uint32_t after = next_[from];
        link(bucketOf(keys_[from]), from);
        from = after;
      }
    }
    const std::uint32_t at = heads_[0];
    heads_[0] = next_[at];
    return last_;
  }

 private:
  static constexpr std::uint32_t kNone = 0xffffffffU;

  std::size_t bucketOf(std::uint64_t key) const {
    return key == last_ ? 0 : static_cast<std::size_t>(64 - std::countl_zero(key ^ last_));
  }
  // Bucket b's chain starts at `at`.
  void link(std::size_t b, std::uint32_t at) {
    next_[at] = heads_[b];
    heads_[b] = at;
  }

  // A bigger pool: the heap stays at the front, the chained places move to
  // the new back, their links with them.
  void grow(std::size_t capacity) {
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

  // The pool: a binary heap of the keys below the last one taken at the
  // front, least first; places taken by the buckets' chains from the back.
  std::unique_ptr<std::uint64_t[]> keys_;
  std::unique_ptr<std::uint32_t[]> next_;  // the next place in the same bucket
  std::size_t capacity_ = 0;
  std::size_t early_ = 0;  // keys in the heap
  std::size_t top_ = 0;    // the lowest place the chains hold
  std::array<std::uint32_t, 65> heads_{};
  std::uint64_t last_ = 0;
  std::size_t size_ = 0;
};

}  // namespace arena
