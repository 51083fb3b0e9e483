#pragma once
// The walk grid's open list: cells waiting to be expanded, least estimate
// first, equal estimates by cell index. That order is total, so any correct
// queue hands out the same cells in the same order; this one is a four-way
// heap, half the levels of a binary one with each cell's children side by
// side, which is what a search mostly pays for. Its storage is kept from
// one search to the next.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arena {

class NavOpenList {
 public:
  struct Entry {
    float f;  // cost so far plus the estimate to the goal
    std::int32_t cell;
  };

  void clear() { heap_.clear(); }
  bool empty() const { return heap_.empty(); }
  std::size_t size() const { return heap_.size(); }

  void push(Entry e) {
    std::size_t at = heap_.size();
    heap_.push_back(e);
    while (at > 0) {
      const std::size_t up = (at - 1) / kWays;
      if (!before(e, heap_[up])) break;
      heap_[at] = heap_[up];
      at = up;
    }
    heap_[at] = e;
  }

  // The least entry, taken off; the list must not be empty.
  Entry pop() {
    const Entry top = heap_.front();
    const Entry last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    if (n == 0) return top;
    std::size_t at = 0;
    for (;;) {
      const std::size_t first = at * kWays + 1;
      if (first >= n) break;
      const std::size_t end = first + kWays < n ? first + kWays : n;
      std::size_t least = first;
      for (std::size_t c = first + 1; c < end; ++c) {
        if (before(heap_[c], heap_[least])) least = c;
      }
      if (!before(heap_[least], last)) break;
      heap_[at] = heap_[least];
      at = least;
    }
    heap_[at] = last;
    return top;
  }

  static bool before(const Entry& a, const Entry& b) { return a.f < b.f || (a.f == b.f && a.cell < b.cell); }

 private:
  static constexpr std::size_t kWays = 4;
  std::vector<Entry> heap_;
};

}  // namespace arena
