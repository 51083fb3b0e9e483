#pragma once
// Storage that a destroyed object tree gives back and the next build takes:
// object and component records and the lists they fill, kept by size on
// free lists, one set per thread (an engine lives on one thread, like the
// object table). A bot that falls and the bot that replaces it are built
// from the same sizes, so once the first fallen bodies have gone a
// replacement costs no heap allocation. Kept blocks are plain heap blocks:
// whatever outlives the thread's lists frees them the ordinary way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace arena {

class Recycler {
 public:
  // Blocks above this size come and go straight from the heap.
  static constexpr std::size_t kLargest = 1024;
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kSizes = kLargest / kStep + 1;

  // Counts, by size, the blocks this thread takes and does not give back
  // while it lives (an outer tally counts them as well): what one build
  // holds at its end, and at most on the way (a list growing holds its old
  // block and its new one for a moment).
  class Tally {
   public:
    Tally() noexcept;
    ~Tally();
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;
    std::size_t blocks() const noexcept;
    std::size_t blocks(std::size_t bytes) const noexcept;  // of one size, at the end
    std::size_t mostBlocks(std::size_t bytes) const noexcept;  // of one size, at most

   private:
    friend class Recycler;
    void took(std::size_t size) noexcept;
    std::array<std::int64_t, kSizes> held_{};
    std::array<std::int64_t, kSizes> most_{};
    Tally* outer_;
  };

  // While it lives, blocks this thread takes are counted by no tally: room
  // that a build's caller makes beside the build, not in it. It nests with
  // tallies as scopes do.
  class Uncounted {
   public:
    Uncounted() noexcept;
    ~Uncounted();
    Uncounted(const Uncounted&) = delete;
    Uncounted& operator=(const Uncounted&) = delete;

   private:
    Tally* tallies_;
  };

  // Storage set aside for copies still to come: while it lives, this
  // thread's lists keep, on top of what every other set-aside holds, `copies`
  // times the blocks of each size that the tally's build held at its end
  // (and `growth` more a copy, of each size it used, for the lists a copy
  // grows later in play), and once what it held only on the way; what they
  // lack when it is made is taken from the heap then. Play can then build that many copies
  // more than it had alive at once without reaching the heap; past that,
  // the heap as usual. Its end leaves the blocks kept.
  class Reserve {
   public:
    Reserve() = default;
    Reserve(const Tally& tally, std::size_t copies, std::size_t growth = 0);
    Reserve(const Reserve&) = delete;
    Reserve& operator=(const Reserve&) = delete;
    ~Reserve();
    bool held() const noexcept { return held_; }
    // Blocks taken from the heap when it was made.
    std::size_t fromHeap() const noexcept { return fromHeap_; }

   private:
    std::array<std::uint32_t, kSizes> blocks_{};
    std::size_t fromHeap_ = 0;
    bool held_ = false;
  };

  static void* take(std::size_t bytes);
  static void give(void* block, std::size_t bytes) noexcept;
  // Frees every kept block of this thread (an engine's end).
  static void release() noexcept;
  // Blocks kept on this thread's lists now, in all and of one size.
  static std::size_t keptBlocks() noexcept;
  static std::size_t keptBlocks(std::size_t bytes) noexcept;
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
