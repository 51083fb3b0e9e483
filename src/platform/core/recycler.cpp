#include "platform/core/recycler.h"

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
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = Recycler::kLargest / kStep + 1;

struct Block {
  Block* next;
};

// Trivially destructible, so that a block given back while the thread ends
// still finds it; `closed` then sends it straight to the heap.
struct Lists {
  std::array<Block*, kClasses> heads{};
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

}  // namespace

void* Recycler::take(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = classOf(bytes == 0 ? 1 : bytes);
  Lists& lists = t_lists;
  if (Block* b = lists.heads[c]) {
    ARENA_TAKEN(b, c * kStep);
    lists.heads[c] = b->next;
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
  if (!lists.closing) {
    // The first block kept on this thread: free them all when it ends.
    thread_local Closer closer;
    lists.closing = true;
  }
  const std::size_t c = classOf(bytes == 0 ? 1 : bytes);
  auto* b = static_cast<Block*>(block);
  b->next = lists.heads[c];
  lists.heads[c] = b;
  ARENA_KEPT(b, c * kStep);
  ++lists.kept;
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
  }
  lists.kept = 0;
}

std::size_t Recycler::keptBlocks() noexcept { return t_lists.kept; }
std::uint64_t Recycler::heapTakes() noexcept { return t_lists.heapTakes; }

}  // namespace arena
