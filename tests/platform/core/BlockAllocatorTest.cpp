/*
 * Checks that blocks are aligned, do not overlap, lie side by side for one size and are handed out
 * again once freed, by game objects too. Checks on where blocks lie depend on the allocator's own
 * layout, so an AddressSanitizer build keeps only the 16-byte alignment and contents checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/BlockAllocator.h"
#include "platform/core/GameObject.h"

namespace {

using platform::BlockAllocator;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(BlockAllocator, BlocksAreAlignedAndKeepTheirContents) {
  std::vector<std::pair<void*, size_t>> blocks;
  for (size_t size : {1u, 15u, 16u, 17u, 200u, 1008u, 4096u, 4097u, 20000u})
    for (int i = 0; i < 3; ++i) {
      void* p = BlockAllocator::Allocate(size);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
      // A block of a cache line or more starts on one (the heap's blocks need not).
      if (!kSanitized && size >= 64 && size <= BlockAllocator::kLargestBlock) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u) << size;
      }
      // Nine sizes of three blocks give fill values 0 to 26, all different. They are read back
      // only once every block exists, so an overlap shows as a later block's value in an earlier
      // one.
      std::memset(p, static_cast<int>(blocks.size() & 0xff), size);
      blocks.emplace_back(p, size);
    }
  for (size_t i = 0; i < blocks.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[i].first);
    for (size_t k = 0; k < blocks[i].second; ++k)
      ASSERT_EQ(bytes[k], i & 0xff) << "block " << i << " of " << blocks[i].second << " bytes";
  }
  for (auto [p, size] : blocks) BlockAllocator::Free(p, size);
}

TEST(BlockAllocator, ObjectsOfOneSizeLieTogetherAndReuseFreedBlocks) {
  if (kSanitized) GTEST_SKIP() << "every block comes from the heap under AddressSanitizer";
  constexpr size_t kSize = 200;  // rounded up to four lines
  std::vector<char*> run;
  for (int i = 0; i < 8; ++i) run.push_back(static_cast<char*>(BlockAllocator::Allocate(kSize)));
  int adjacent = 0;
  // Eight blocks have seven gaps, so one broken gap still leaves six.
  for (size_t i = 1; i < run.size(); ++i) adjacent += run[i] - run[i - 1] == 256 ? 1 : 0;
  EXPECT_GE(adjacent, 6);  // a chunk boundary may fall inside the run
  BlockAllocator::Free(run[3], kSize);
  // This puts run[3] back in use, so the loop below frees each block once.
  EXPECT_EQ(BlockAllocator::Allocate(kSize), run[3]);
  for (char* p : run) BlockAllocator::Free(p, kSize);
}

TEST(BlockAllocator, ReservedBlocksComeOutInAddressOrder) {
  if (kSanitized) GTEST_SKIP() << "every block comes from the heap under AddressSanitizer";
  constexpr size_t kSize = 3000;  // a size class of its own in this test program
  BlockAllocator::Reserve(kSize, 40);
  std::vector<char*> blocks;
  for (int i = 0; i < 40; ++i)
    blocks.push_back(static_cast<char*>(BlockAllocator::Allocate(kSize)));
  int inOrder = 0;
  // Forty blocks make 39 comparisons; 38 allows one backward jump.
  for (size_t i = 1; i < blocks.size(); ++i) inOrder += blocks[i] > blocks[i - 1] ? 1 : 0;
  EXPECT_GE(inOrder, 38);  // a chunk boundary may fall inside the run
  for (char* p : blocks) BlockAllocator::Free(p, kSize);
}

TEST(BlockAllocator, SceneObjectsComeFromIt) {
  if (kSanitized) GTEST_SKIP() << "every block comes from the heap under AddressSanitizer";
  auto first = platform::GameObject::CreateDetached("first");
  const void* where = first.get();
  // The first object must go before the second is made, or its block would still be taken.
  first.reset();
  auto second = platform::GameObject::CreateDetached("second");
  EXPECT_EQ(second.get(), where);
}

}  // namespace
