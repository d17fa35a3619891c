#pragma once

#include <cstddef>

namespace platform {

// Memory for scene objects, components and simulation records: blocks of one size (in
// steps of 16 bytes below a cache line, of whole lines from there up to 4 KiB) are cut from
// chunks of their own and handed back to a free list of that size, never to the heap. A
// block of a line or more starts on a line, so an object's first 64 bytes are one line.
// Objects of a kind then lie together in memory, in the order they were made, instead of
// spread among strings, meshes and buffers: a step that visits every car reads far fewer
// pages and lets the prefetcher run ahead. Larger sizes go to the heap. Main thread only,
// like the objects themselves.
//
// Under AddressSanitizer every block comes from the heap, so use after free is still caught.
class BlockAllocator {
 public:
  static constexpr size_t kGranule = 16;
  static constexpr size_t kCacheLine = 64;
  static constexpr size_t kLargestBlock = 4096;

  static void* Allocate(size_t size);
  static void Free(void* block, size_t size);
  // Cuts `count` blocks of `size` ahead of need, so that the next `count` allocations of
  // that size take no chunk from the heap. They are handed out in address order.
  static void Reserve(size_t size, size_t count);
};

}  // namespace platform
