/*
 * Pins down how RawPool hands out, takes back and creates items. MakePool builds a pool whose
 * allocator numbers its items 1, 2, 3 and whose return callback notes the number of each item
 * pushed, so the tests can read creation order and returns from one Counters object.
 */
#include "helpers/RawPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Counters {
  int allocated = 0;
  std::vector<int> returned;
};

// The callbacks keep a reference to counters, so it must outlive the pool; the tests declare it
// first.
RawPool<std::shared_ptr<int>> MakePool(Counters& counters, int preallocate) {
  return RawPool<std::shared_ptr<int>>(
      [&counters] { return std::make_shared<int>(++counters.allocated); },
      [&counters](std::shared_ptr<int>& item) { counters.returned.push_back(*item); }, preallocate);
}

TEST(RawPoolTest, PreallocationGoesThroughPush) {
  Counters counters;
  auto pool = MakePool(counters, 2);
  EXPECT_EQ(counters.allocated, 2);
  // Preallocated items trigger the return callback too, in the order they were made.
  EXPECT_EQ(counters.returned, (std::vector<int>{1, 2}));
  EXPECT_EQ(pool.Count(), 2u);
}

TEST(RawPoolTest, PopsLastInFirstOutAndAllocatesWhenEmpty) {
  Counters counters;
  auto pool = MakePool(counters, 2);
  EXPECT_EQ(*pool.Pop(), 2);
  EXPECT_EQ(*pool.Pop(), 1);
  EXPECT_EQ(pool.Count(), 0u);
  auto fresh = pool.Pop();
  EXPECT_EQ(*fresh, 3);
  EXPECT_EQ(counters.allocated, 3);
  EXPECT_EQ(pool.Count(), 0u);

  auto other = std::make_shared<int>(42);
  pool.Push(fresh);
  pool.Push(other);
  EXPECT_EQ(counters.returned.back(), 42);
  EXPECT_EQ(pool.Pop(), other);
  EXPECT_EQ(pool.Pop(), fresh);
}

TEST(RawPoolTest, ReturnCallbackIsOptionalAndMayResetTheObject) {
  RawPool<std::string> plain([] { return std::string("new"); }, nullptr, 1);
  plain.Push("used");
  EXPECT_EQ(plain.Pop(), "used");

  RawPool<std::string> resetting([] { return std::string("new"); },
                                 [](std::string& s) { s = "clean"; }, 0);
  resetting.Push("dirty");
  EXPECT_EQ(resetting.Pop(), "clean");
}

TEST(RawPoolTest, WithoutAllocatorAnEmptyPopIsAClearError) {
  RawPool<int> pool(nullptr, nullptr, 0);
  pool.Push(5);
  EXPECT_EQ(pool.Pop(), 5);
  EXPECT_THROW(pool.Pop(), std::logic_error);
  // Preallocating one item needs an allocator, so here the constructor itself throws.
  EXPECT_THROW(RawPool<int>(nullptr, nullptr, 1), std::logic_error);
}

}  // namespace
