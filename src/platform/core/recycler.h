#pragma once
// Storage that a destroyed object tree gives back and the next build takes:
// object and component records and the lists they fill, kept by size on
// free lists, one set per thread (an engine lives on one thread, like the
// object table). A bot that falls and the bot that replaces it are built
// from the same sizes, so once the first fallen bodies have gone a
// replacement costs no heap allocation. Kept blocks are plain heap blocks:
// whatever outlives the thread's lists frees them the ordinary way.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace arena {

class Recycler {
 public:
  // Blocks above this size come and go straight from the heap.
  static constexpr std::size_t kLargest = 1024;

  static void* take(std::size_t bytes);
  static void give(void* block, std::size_t bytes) noexcept;
  // Frees every kept block of this thread (an engine's end).
  static void release() noexcept;
  // Blocks kept on this thread's lists now.
  static std::size_t keptBlocks() noexcept;
  // Blocks of a kept size that this thread has had to take from the heap,
  // none of theirs being kept at the time.
  static std::uint64_t heapTakes() noexcept;
};

// For the lists that a build fills and a copy made later fills again.
template <class T>
struct RecyclingAllocator {
  using value_type = T;
  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
  T* allocate(std::size_t n) { return static_cast<T*>(Recycler::take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Recycler::give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using RecycledVector = std::vector<T, RecyclingAllocator<T>>;

// A base that sends a record type's `new` and `delete`, and those of every
// class derived from it, through the recycler: the sized delete of a class
// with a virtual destructor hears the most derived class's size. Over-aligned
// classes keep the heap's aligned forms.
struct Recycled {
  static void* operator new(std::size_t bytes) { return Recycler::take(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { Recycler::give(block, bytes); }
  static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
  static void operator delete(void* block, std::size_t bytes, std::align_val_t align) noexcept {
    (void)bytes;  // the unsized form: not every compiler declares the sized aligned one
    ::operator delete(block, align);
  }
};

}  // namespace arena
