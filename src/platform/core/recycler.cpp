#include "platform/core/recycler.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_ASAN 1
#endif
#endif
#if defined(ARENA_ASAN)
#include <sanitizer/asan_interface.h>
// A kept block is out of bounds until it is taken again, so the sanitizer
// build still catches a record used after its object was destroyed.
#define ARENA_KEPT(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define ARENA_TAKEN(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define ARENA_KEPT(block, bytes) ((void)(block), (void)(bytes))
#define ARENA_TAKEN(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace arena {
namespace {

// Sizes are kept in steps of 16 bytes, the heap's own alignment; a block
// given back is threaded onto its size's list through its first word.
constexpr std::size_t kStep = Recycler::kStep;
constexpr std::size_t kClasses = Recycler::kSizes;

struct Block {
  Block* next;
};

// Trivially destructible, so that a block given back while the thread ends
// still finds it; `closed` then sends it straight to the heap.
struct Lists {
  std::array<Block*, kClasses> heads{};
  std::array<std::uint32_t, kClasses> counts{};  // blocks on each list
  std::array<std::uint32_t, kClasses> aside{};   // what the living reserves hold
  Recycler::Tally* tally = nullptr;              // the innermost counting now
  std::size_t kept = 0;
  std::uint64_t heapTakes = 0;
  bool closing = false;  // the thread's end has been asked to free them
  bool closed = false;
};
thread_local Lists t_lists;

struct Closer {
  ~Closer() {
    Recycler::release();
    t_lists.closed = true;
  }
};

std::size_t classOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep; }

void keep(Lists& lists, std::size_t c, void* block) {
  if (!lists.closing) {
    // The first block kept on this thread: free them all when it ends.
    thread_local Closer closer;
    lists.closing = true;
  }
  auto* b = static_cast<Block*>(block);
  b->next = lists.heads[c];
  lists.heads[c] = b;
  ARENA_KEPT(b, c * kStep);
  ++lists.counts[c];
  ++lists.kept;
}

}  // namespace

void* Recycler::take(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = classOf(bytes == 0 ? 1 : bytes);
  Lists& lists = t_lists;
  for (Recycler::Tally* t = lists.tally; t != nullptr; t = t->outer_) t->took(c);
  if (Block* b = lists.heads[c]) {
    ARENA_TAKEN(b, c * kStep);
    lists.heads[c] = b->next;
    --lists.counts[c];
    --lists.kept;
    return b;
  }
  ++lists.heapTakes;
  return ::operator new(c * kStep);
}

void Recycler::give(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  Lists& lists = t_lists;
  if (bytes > kLargest || lists.closed) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = classOf(bytes == 0 ? 1 : bytes);
  for (Recycler::Tally* t = lists.tally; t != nullptr; t = t->outer_) --t->held_[c];
  keep(lists, c, block);
}

void Recycler::release() noexcept {
  Lists& lists = t_lists;
  for (std::size_t c = 0; c < kClasses; ++c) {
    Block*& head = lists.heads[c];
    while (head != nullptr) {
      ARENA_TAKEN(head, c * kStep);
      Block* next = head->next;
      ::operator delete(head);
      head = next;
    }
    lists.counts[c] = 0;
  }
  lists.kept = 0;
}

std::size_t Recycler::keptBlocks() noexcept { return t_lists.kept; }
std::size_t Recycler::keptBlocks(std::size_t bytes) noexcept {
  return bytes > kLargest ? 0 : t_lists.counts[classOf(bytes == 0 ? 1 : bytes)];
}

Recycler::Tally::Tally() noexcept : outer_(t_lists.tally) { t_lists.tally = this; }

Recycler::Tally::~Tally() {
  // Tallies end in the reverse order of their starts, as scopes do.
  t_lists.tally = outer_;
}

Recycler::Uncounted::Uncounted() noexcept : tallies_(t_lists.tally) { t_lists.tally = nullptr; }
Recycler::Uncounted::~Uncounted() { t_lists.tally = tallies_; }

void Recycler::Tally::took(std::size_t size) noexcept {
  most_[size] = std::max(most_[size], ++held_[size]);
}

std::size_t Recycler::Tally::blocks(std::size_t bytes) const noexcept {
  if (bytes > kLargest) return 0;
  return static_cast<std::size_t>(std::max<std::int64_t>(held_[classOf(bytes == 0 ? 1 : bytes)], 0));
}

std::size_t Recycler::Tally::mostBlocks(std::size_t bytes) const noexcept {
  return bytes > kLargest ? 0 : static_cast<std::size_t>(most_[classOf(bytes == 0 ? 1 : bytes)]);
}

std::size_t Recycler::Tally::blocks() const noexcept {
  std::size_t n = 0;
  for (std::size_t c = 1; c < kClasses; ++c) n += blocks(c * kStep);
  return n;
}

Recycler::Reserve::Reserve(const Tally& tally, std::size_t copies, std::size_t growth) {
  Lists& lists = t_lists;
  if (lists.closed) return;
  for (std::size_t c = 1; c < kClasses; ++c) {
    const std::size_t held = tally.blocks(c * kStep);
    const std::size_t most = tally.mostBlocks(c * kStep);
    if (most == 0) continue;
    const auto blocks = static_cast<std::uint32_t>((held + growth) * copies + (most - held));
    blocks_[c] = blocks;
    lists.aside[c] += blocks;
    while (lists.counts[c] < lists.aside[c]) {
      keep(lists, c, ::operator new(c * kStep));
      ++fromHeap_;
    }
  }
  held_ = true;
}

Recycler::Reserve::~Reserve() {
  if (!held_) return;
  Lists& lists = t_lists;
  for (std::size_t c = 0; c < kClasses; ++c) lists.aside[c] -= blocks_[c];
}

std::uint64_t Recycler::heapTakes() noexcept { return t_lists.heapTakes; }

}  // namespace arena
