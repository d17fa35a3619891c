#include "platform/core/ScratchLists.h"

#include <gtest/gtest.h>

using platform::ScratchLists;

TEST(ScratchLists, NestedLeasesGetListsOfTheirOwnAndLaterLeasesTheirStorage) {
  ScratchLists<int> lists;
  const int* outerStorage = nullptr;
  const int* innerStorage = nullptr;
  {
    ScratchLists<int>::Lease outer(lists);
    outer->assign(100, 1);
    {
      ScratchLists<int>::Lease inner(lists);
      EXPECT_TRUE(inner->empty());
      inner->assign(50, 2);
      innerStorage = inner->data();
      EXPECT_EQ(lists.lent(), 2u);
    }
    // The inner lease neither touched nor moved the outer list.
    EXPECT_EQ(outer->size(), 100u);
    EXPECT_EQ((*outer)[99], 1);
    outerStorage = outer->data();
  }
  EXPECT_EQ(lists.lent(), 0u);
  // Leased again in the same nesting, each list comes back empty, in the storage it had.
  ScratchLists<int>::Lease outer(lists);
  EXPECT_TRUE(outer->empty());
  EXPECT_GE(outer->capacity(), 100u);
  EXPECT_EQ(outer->data(), outerStorage);
  ScratchLists<int>::Lease inner(lists);
  EXPECT_EQ(inner->data(), innerStorage);
}

TEST(ScratchLists, ADeeperNestingLeavesTheListsLentAboveItInPlace) {
  ScratchLists<int> lists;
  ScratchLists<int>::Lease first(lists);
  first->push_back(7);
  std::vector<int>* firstList = &*first;
  // Growing the table of lists must not move the ones lent out.
  std::vector<std::unique_ptr<ScratchLists<int>::Lease>> deeper;
  for (int i = 0; i < 40; ++i) deeper.push_back(std::make_unique<ScratchLists<int>::Lease>(lists));
  EXPECT_EQ(&*first, firstList);
  EXPECT_EQ(first->front(), 7);
  while (!deeper.empty()) deeper.pop_back();  // given back innermost first
  EXPECT_EQ(lists.lent(), 1u);
}
