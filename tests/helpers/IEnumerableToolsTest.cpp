/*
 * Checks the sequence helpers: wrapped indexing, random picks, and the Do and ForEach walks.
 * GetRandomElements and Do return lazy sequences, which do their work when walked and do it again
 * on each further walk, whereas ForEach walks at once. Random picks draw from the process-wide
 * generator, so the tests that depend on it seed it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/IEnumerableTools.h"
#include "platform/core/Random.h"

using Tolvane::Helpers::IEnumerableTools;

TEST(IEnumerableTools, WrappedIndexAndElement) {
  const std::vector<char> three = {'a', 'b', 'c'};
  struct Case {
    int i;
    int index;
  };
  // Negative indices count back from the end. In C++ -4 % 3 is -1, so the length must be added to
  // reach 2, while -3 has to give 0 and not 3, which would be past the end.
  const Case cases[] = {{0, 0}, {2, 2}, {3, 0}, {4, 1}, {-1, 2}, {-3, 0}, {-4, 2}, {-7, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(IEnumerableTools::GetWrappedIndex(three, c.i), c.index) << "i = " << c.i;
    EXPECT_EQ(IEnumerableTools::GetWrappedElement(three, c.i), three[c.index]) << "i = " << c.i;
  }
  std::vector<int> values = {1, 2, 3};
  IEnumerableTools::GetWrappedElement(values, -1) = 30;  // a reference into the source
  EXPECT_EQ(values[2], 30);
}

TEST(IEnumerableTools, EmptySequencesFailClearly) {
  const std::vector<int> empty;
  // Runs the call and compares the whole message, which starts with the name of the helper that
  // failed. An exception of another type is not caught here and fails the test.
  auto expectOutOfRange = [](const std::function<void()>& call, const std::string& text) {
    try {
      call();
      ADD_FAILURE() << "no error for " << text;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(e.what(), text + ": the sequence is empty");
    }
  };
  expectOutOfRange([&] { IEnumerableTools::GetRandomElement(empty); }, "GetRandomElement");
  expectOutOfRange([&] { IEnumerableTools::GetWrappedIndex(empty, 1); }, "GetWrappedIndex");
  expectOutOfRange([&] { IEnumerableTools::GetWrappedElement(empty, -1); }, "GetWrappedElement");
}

TEST(IEnumerableTools, RandomElementCoversEveryPosition) {
  platform::Random::Seed(3);
  std::vector<int> pools = {10, 20, 30, 40};
  std::set<int> seen;
  // With 200 draws from four elements, missing one is practically impossible, and the fixed seed
  // makes the outcome repeatable.
  for (int i = 0; i < 200; ++i) seen.insert(IEnumerableTools::GetRandomElement(pools));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
  EXPECT_EQ(IEnumerableTools::GetRandomElement(std::vector<int>{7}), 7);
}

TEST(IEnumerableTools, RandomElementsAreDistinctAndAtMostTheCount) {
  platform::Random::Seed(11);
  const std::vector<std::string> list = {"a", "b", "c"};
  struct Case {
    int elementsCount;
    size_t expectedSize;
  };
  // A count above the length is capped at the length, and zero or a negative count yields nothing.
  for (const Case& c : {Case{5, 3}, Case{3, 3}, Case{2, 2}, Case{0, 0}, Case{-1, 0}}) {
    for (int walk = 0; walk < 20; ++walk) {
      std::vector<std::string> got;
      for (const std::string& s : IEnumerableTools::GetRandomElements(list, c.elementsCount))
        got.push_back(s);
      ASSERT_EQ(got.size(), c.expectedSize) << "count " << c.elementsCount;
      std::set<std::string> unique(got.begin(), got.end());
      EXPECT_EQ(unique.size(), got.size()) << "an element was yielded twice";
      for (const std::string& s : got)
        EXPECT_NE(std::find(list.begin(), list.end(), s), list.end());
    }
  }
}

TEST(IEnumerableTools, RandomElementsDrawOnlyWhenWalkedAndAnewEachWalk) {
  const std::vector<int> list = {1, 2, 3, 4, 5, 6};
  platform::Random::Seed(5);
  auto picks = IEnumerableTools::GetRandomElements(list, 6);
  static_assert(std::ranges::input_range<decltype(picks)>);
  // The generator is seeded alike twice, once with the sequence made in between and once without.
  // Equal next numbers show that making it left the generator untouched.
  const uint64_t next = platform::Random::NextU64();
  platform::Random::Seed(5);
  EXPECT_EQ(platform::Random::NextU64(), next) << "making the sequence drew random numbers";

  // Six elements have 720 orders, so 30 walks that each draw anew give more than one distinct
  // order, while a sequence fixed at creation would give exactly one.
  std::set<std::vector<int>> orders;
  for (int walk = 0; walk < 30; ++walk) {
    std::vector<int> order;
    for (int v : picks) order.push_back(v);
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST(IEnumerableTools, DoIsLazyAndRunsTheActionOnEveryWalk) {
  const std::vector<int> source = {1, 2};
  std::vector<std::string> log;
  auto sequence =
      IEnumerableTools::Do(source, [&](int v) { log.push_back("action " + std::to_string(v)); });
  static_assert(std::ranges::input_range<decltype(sequence)>);
  EXPECT_TRUE(log.empty());
  for (int pass = 0; pass < 2; ++pass)
    for (int v : sequence) log.push_back("yield " + std::to_string(v));
  // The action for an element runs just before that element is yielded, not for the whole source
  // up front, and the second pass repeats the full pattern.
  EXPECT_EQ(log, (std::vector<std::string>{"action 1", "yield 1", "action 2", "yield 2", "action 1",
                                           "yield 1", "action 2", "yield 2"}));
}

TEST(IEnumerableTools, DoKeepsATemporarySourceAndAcceptsAMissingAction) {
  // The vector is a temporary that ends with this statement, so the sequence must hold the
  // elements itself to be walked below. The empty function must be skipped, since calling one
  // throws.
  auto sequence = IEnumerableTools::Do(std::vector<int>{4, 5}, std::function<void(int)>{});
  std::vector<int> got;
  for (int v : sequence) got.push_back(v);
  EXPECT_EQ(got, (std::vector<int>{4, 5}));
}

TEST(IEnumerableTools, ForEachWithAMissingPartWalksNothing) {
  const std::vector<int> source = {1, 2, 3};
  int walked = 0;
  // Wrapping the source in a counting Do makes a walk visible, so the test can tell that ForEach
  // does not even start without an action.
  auto counting = IEnumerableTools::Do(source, [&](int) { ++walked; });
  IEnumerableTools::ForEach(counting, std::function<void(int)>{});
  EXPECT_EQ(walked, 0);

  int sum = 0;
  const std::vector<int>* missing = nullptr;
  IEnumerableTools::ForEach(missing, [&](int v) { sum += v; });
  EXPECT_EQ(sum, 0);
  IEnumerableTools::ForEach(&source, [&](int v) { sum += v; });
  EXPECT_EQ(sum, 6);
}

TEST(IEnumerableTools, ForEachVisitsInOrderAndStopsAtAFailingAction) {
  std::vector<int> source = {1, 2, 3};
  std::vector<int> seen;
  // The throw at 2 comes before the push, so 1 is the one value recorded; the error reaches the
  // caller and 3 is not visited.
  EXPECT_THROW(IEnumerableTools::ForEach(source,
                                         [&](int v) {
                                           if (v == 2) throw std::runtime_error("boom");
                                           seen.push_back(v);
                                         }),
               std::runtime_error);
  EXPECT_EQ(seen, std::vector<int>{1});
  // Taking the element by reference changes the source in place.
  IEnumerableTools::ForEach(source, [](int& v) { v *= 10; });
  EXPECT_EQ(source, (std::vector<int>{10, 20, 30}));
}
