#pragma once

#include <cstddef>

#include "platform/core/BlockAllocator.h"

namespace platform {

// A standard allocator over the engine's block allocator, for the records tweens share
// (the tween and its shared pointer's count in one block, a value tween's state): a game
// that starts a tween for every car it spawns then reuses the blocks of the tweens that
// have ended instead of asking the heap each time. Main thread only, like the tweens.
template <class T>
struct TweenStorage {
  using value_type = T;

  TweenStorage() = default;
  template <class U>
  TweenStorage(const TweenStorage<U>&) {}

  T* allocate(size_t n) { return static_cast<T*>(BlockAllocator::Allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { BlockAllocator::Free(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const TweenStorage<U>&) const {
    return true;
  }
};

}  // namespace platform
