#include "platform/core/BlockAllocator.h"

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

size_t ClassOf(size_t size) {
  return (size + BlockAllocator::kGranule - 1) / BlockAllocator::kGranule;
}

}  // namespace

void* BlockAllocator::Allocate(size_t size) {
  if (kUseHeap || size > kLargestBlock) return ::operator new(size);
  const size_t cls = ClassOf(size == 0 ? 1 : size);
  SizeClass& c = Classes()[cls];
  if (FreeBlock* block = c.free) {
    c.free = block->next;
    return block;
  }
  const size_t bytes = cls * kGranule;
  if (c.cursor == nullptr || static_cast<size_t>(c.end - c.cursor) < bytes) {
    // The rest of a full chunk is left unused: chunks are never returned anyway.
    c.cursor = static_cast<char*>(::operator new(kChunkBytes));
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
  SizeClass& c = Classes()[ClassOf(size == 0 ? 1 : size)];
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
