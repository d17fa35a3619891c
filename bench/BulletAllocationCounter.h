#pragma once

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

// Counts Bullet's own allocations (which go through btAlignedAlloc, not operator new) while
// a scope lives. Bullet's default allocator is malloc and free too, so blocks may cross the
// scope's edges.
inline std::atomic<long long> g_bulletAllocations{0};

inline void* CountingBulletAlloc(size_t size) {
  g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
inline void CountingBulletFree(void* p) {
  std::free(p);
}

struct CountBulletAllocations {
  CountBulletAllocations() {
    g_bulletAllocations = 0;
    btAlignedAllocSetCustom(&CountingBulletAlloc, &CountingBulletFree);
  }
  ~CountBulletAllocations() { btAlignedAllocSetCustom(nullptr, nullptr); }
  long long count() const { return g_bulletAllocations.load(); }
};
