#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "platform/physics/ManifoldSlots.h"

using platform::ManifoldSlots;

namespace {

const btPersistentManifold* Fake(uintptr_t n) {
  // Pool blocks of one size: addresses that differ only in a few middle bits.
  return reinterpret_cast<const btPersistentManifold*>(0x10000 + n * 0x380);
}

// Adds, replaces and removes at random against a plain map: through growth and the
// backward shifts of removal, every entry stays findable and every removed one is gone.
TEST(ManifoldSlots, AgreesWithAPlainMapThroughGrowthReservesAndRemovals) {
  ManifoldSlots slots;
  std::map<const btPersistentManifold*, uint32_t> model;
  std::mt19937 random(11);
  for (int op = 0; op < 20000; ++op) {
    const btPersistentManifold* m = Fake(random() % 700);
    if (op % 4000 == 1999) slots.Reserve(op / 4);  // rehashed while full of entries
    if (random() % 3 == 0) {
      ManifoldSlots::Entry e;
      const bool had = slots.Take(m, e);
      ASSERT_EQ(had, model.count(m) == 1) << "op " << op;
      if (had) {
        EXPECT_EQ(e.pair, model[m]);
        EXPECT_EQ(e.generation, model[m] + 1);
        model.erase(m);
      }
    } else {
      const uint32_t pair = static_cast<uint32_t>(random() % 1000);
      slots.Set(m, pair, pair + 1);
      model[m] = pair;
    }
    ASSERT_EQ(slots.size(), model.size()) << "op " << op;
  }
  for (const auto& [m, pair] : model) {
    ManifoldSlots::Entry e;
    ASSERT_TRUE(slots.Take(m, e));
    EXPECT_EQ(e.pair, pair);
  }
  EXPECT_EQ(slots.size(), 0u);
}

TEST(ManifoldSlots, AnEmptyTableFindsNothing) {
  ManifoldSlots slots;
  ManifoldSlots::Entry e;
  EXPECT_FALSE(slots.Take(Fake(1), e));
  slots.Set(Fake(1), 4, 5);
  EXPECT_FALSE(slots.Take(Fake(2), e));
  EXPECT_TRUE(slots.Take(Fake(1), e));
  EXPECT_FALSE(slots.Take(Fake(1), e));
}

}  // namespace
