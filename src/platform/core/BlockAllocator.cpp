#include "platform/core/BlockAllocator.h"

#include <algorithm>
#include <new>
#include <vector>

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUseHeap = true;
#else
constexpr bool kUseHeap = false;
#endif
#else
constexpr bool kUseHeap = false;
#endif

constexpr size_t kChunkBytes = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;
  char* end = nullptr;
};

// Never freed: objects held by other statics may be destroyed after it otherwise.
SizeClass* Classes() {
  static SizeClass* classes =
      new SizeClass[BlockAllocator::kLargestBlock / BlockAllocator::kGranule + 1];
  return classes;
}

// Blocks of a cache line or more take whole lines and start on one, so that the fields an
// object puts first share a line; smaller ones are cut in steps of the granule.
size_t BlockBytes(size_t size) {
  const size_t step =
      size >= BlockAllocator::kCacheLine ? BlockAllocator::kCacheLine : BlockAllocator::kGranule;
  return (std::max<size_t>(size, 1) + step - 1) / step * step;
}

size_t ClassOf(size_t size) {
  return BlockBytes(size) / BlockAllocator::kGranule;
}

}  // namespace

void* BlockAllocator::Allocate(size_t size) {
  if (kUseHeap || size > kLargestBlock) return ::operator new(size);
  SizeClass& c = Classes()[ClassOf(size)];
  if (FreeBlock* block = c.free) {
    c.free = block->next;
    return block;
  }
  const size_t bytes = BlockBytes(size);
  if (c.cursor == nullptr || static_cast<size_t>(c.end - c.cursor) < bytes) {
    // The rest of a full chunk is left unused: chunks are never returned anyway.
    c.cursor = static_cast<char*>(::operator new (kChunkBytes, std::align_val_t{kCacheLine}));
    c.end = c.cursor + kChunkBytes;
  }
  void* block = c.cursor;
  c.cursor += bytes;
  return block;
}

void BlockAllocator::Free(void* block, size_t size) {
  if (!block) return;
  if (kUseHeap || size > kLargestBlock) {
    ::operator delete(block);
    return;
  }
  SizeClass& c = Classes()[ClassOf(size)];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = c.free;
  c.free = freed;
}

void BlockAllocator::Reserve(size_t size, size_t count) {
  if (kUseHeap || size > kLargestBlock || count == 0) return;
  std::vector<void*> blocks(count);
  for (void*& block : blocks) block = Allocate(size);
  for (size_t i = count; i-- > 0;) Free(blocks[i], size);
}

}  // namespace platform
